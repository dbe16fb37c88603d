#include "calib/frmElement.h"

#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/ProgramFolder.h"
#include "platform/UserInput.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using calib::frmElement;
using calib::LineSelectionRow;
using platform::MsgButtons;

constexpr int16_t Ka2 = 0, Ka1 = 1, Kb2 = 4, KAve = 7;

QStringList BoxTexts(const frmElement& window)
{
    QStringList texts;
    for (const QLineEdit* box : window.txtField)
        texts << box->text();
    return texts;
}

QStringList Messages(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const auto& box : dialogs.boxes()) {
        EXPECT_EQ(box.buttons, MsgButtons::OkOnly);
        texts << box.text;
    }
    return texts;
}

void Enter(QLineEdit* box, const QString& text)
{
    box->setText(text);
    testinput::key(box, Qt::Key_Return, QStringLiteral("\r"));
}

// The pick selection of the periodic-table window: elements 0..110, nothing selected.
std::vector<LineSelectionRow> NoSelection(size_t elements = 111) { return std::vector<LineSelectionRow>(elements); }

// The program folder seeded from the build's data folder, as at the first start.
class frmElementWindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::ensureProgramFolder().ok); }

    ScriptedDialogs dialogs;
};

TEST_F(frmElementWindowTest, ShowsTheRecordOfElemNoEachTimeItIsDisplayed)
{
    frmElement window;
    EXPECT_EQ(window.windowTitle(), "Atom");
    window.ElemNo(29);
    window.show();
    EXPECT_EQ(BoxTexts(window), QStringList({"29", "Cu", "Copper", "銅", "8.02790", "8.04780", "8.90530", "8.90530",
                                             "", "8.9789", "", "8.04117"}));
    QStringList captions;
    for (const QLabel* label : window.lblField)
        captions << label->text();
    EXPECT_EQ(captions, QStringList({"No", "Symbol", "Element", "元素名", "Ｋα２", "Ｋα１", "Ｋβ３", "Ｋβ１", "Ｋβ２",
                                     "AbsEdge", "γ", "ＫＡｖｅ"}));
    EXPECT_EQ(window.frmJump->title(), "Jump");
    EXPECT_EQ(window.cmdOK->text(), "ＯＫ");

    testinput::click(window.cmdOK);
    EXPECT_FALSE(window.isVisible());
    window.ElemNo(82);
    window.show();
    EXPECT_EQ(window.txtField[1]->text(), "Pb");
    EXPECT_EQ(window.txtField[7]->text(), "84.93810");

    // An element without a record keeps the record shown, silently.
    window.hide();
    window.ElemNo(0);
    window.show();
    EXPECT_EQ(window.txtField[1]->text(), "Pb");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(frmElementWindowTest, ModalDisplayEndsWithOk)
{
    frmElement window;
    window.ElemNo(42);
    QString shown;
    dialogs.onDialog([&](QDialog&) {
        shown = window.txtField[1]->text();
        testinput::click(window.cmdOK);
    });
    platform::execModal(window);
    EXPECT_EQ(shown, "Mo");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(frmElementWindowTest, JumpBoxesSearchOnEnter)
{
    frmElement window;
    window.ElemNo(1);
    window.show();
    Enter(window.txtSymbFind, "mO");
    EXPECT_EQ(window.txtField[0]->text(), "42");
    Enter(window.txtNumFind, "79");
    EXPECT_EQ(window.txtField[1]->text(), "Au");
    EXPECT_TRUE(window.isVisible()); // Enter searched; it did not press "ＯＫ"
    EXPECT_TRUE(dialogs.boxes().empty());

    window.txtNumFind->setText("29");
    testinput::key(window.txtNumFind, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(window.txtField[1]->text(), "Au"); // only Enter acts

    struct Case {
        QLineEdit* box;
        QString typed;
    };
    const Case noMatch[] = {{window.txtNumFind, "999"}, {window.txtNumFind, "abc"}, {window.txtNumFind, ""},
                            {window.txtNumFind, "29.5"}, {window.txtSymbFind, " Cu"}, {window.txtSymbFind, "Xx'"}};
    for (const Case& c : noMatch)
        Enter(c.box, c.typed);
    EXPECT_EQ(Messages(dialogs), QStringList({"No records found with Num = 999", "No records found with Num = abc",
                                              "No records found with Num = ", "No records found with Num = 29.5",
                                              "No records found with Symbol = ' Cu'",
                                              "No records found with Symbol = 'Xx''"}));
    EXPECT_EQ(window.txtField[1]->text(), "Au");
}

TEST_F(frmElementWindowTest, EnergyTakesTheFirstSelectedLineThatHasAValue)
{
    frmElement window;
    auto selection = NoSelection();
    bool found = true;
    EXPECT_EQ(window.Energy(29, selection, &found), 0.0);
    EXPECT_FALSE(found);
    EXPECT_EQ(window.ElementName(), "");

    selection[29][Ka1] = -1;
    selection[29][Ka2] = -1;
    EXPECT_DOUBLE_EQ(window.Energy(29, selection, &found), 8.0279);
    EXPECT_TRUE(found);
    EXPECT_EQ(window.ElementName(), "Cu Ｋα２");

    selection[29] = {};
    selection[29][Kb2] = -1; // empty for copper
    selection[29][KAve] = -1;
    EXPECT_DOUBLE_EQ(window.Energy(29, selection), 8.04117);
    EXPECT_EQ(window.ElementName(), "Cu ＫＡｖｅ");

    selection[29][KAve] = 0;
    EXPECT_EQ(window.Energy(29, selection, &found), 0.0);
    EXPECT_FALSE(found);
    EXPECT_EQ(window.ElementName(), "Cu ＫＡｖｅ"); // the last name found stays
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(frmElementWindowTest, EnergyOfAnElementWithoutRecordOrSelectionRowGivesZero)
{
    frmElement window;
    auto selection = NoSelection();
    selection[29][Ka1] = -1;
    window.Energy(29, selection);
    for (auto& row : selection)
        row[Ka1] = -1;
    EXPECT_EQ(window.Energy(108, selection), 0.0);
    EXPECT_EQ(window.Energy(-1, selection), 0.0);
    EXPECT_EQ(Messages(dialogs), QStringList({"No records found with Num = 108", "No records found with Num = -1"}));
    // The periodic-table window's selection may end before the element.
    const auto shortSelection = NoSelection(104);
    EXPECT_EQ(window.Energy(104, shortSelection), 0.0);
    EXPECT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(window.ElementName(), "Cu Ｋα１");
}

TEST_F(frmElementWindowTest, GetSymbolNamesEveryLineAndZeroesEmptyOnes)
{
    frmElement window;
    std::array<double, calib::LineKindCount> energies;
    std::array<QString, calib::LineKindCount> names;
    window.GetSymbol(29, energies, names);
    EXPECT_EQ(energies, (std::array<double, 8>{8.0279, 8.0478, 8.9053, 8.9053, 0, 8.9789, 0, 8.04117}));
    EXPECT_EQ(names, (std::array<QString, 8>{"Cu Ｋα２", "Cu Ｋα１", "Cu Ｋβ３", "Cu Ｋβ１", "Cu Ｋβ２", "Cu AbsEdge",
                                             "Cu γ", "Cu ＫＡｖｅ"}));

    energies.fill(-7);
    names.fill("kept");
    window.GetSymbol(0, energies, names);
    EXPECT_EQ(Messages(dialogs), QStringList({"No records found with Num = 0"}));
    EXPECT_EQ(energies, (std::array<double, 8>{-7, -7, -7, -7, -7, -7, -7, -7}));
    EXPECT_EQ(names[0], "kept");

    window.GetSymbol(107, energies, names); // a record of names only
    EXPECT_EQ(energies, (std::array<double, 8>{}));
    EXPECT_EQ(names[1], "Bh Ｋα１");
}

// The shipped database with its last page overwritten: the schema on page 1 still reads, the rows do not.
void DamageLastPage(const QString& file)
{
    QFile db(file);
    ASSERT_TRUE(db.open(QIODevice::ReadWrite));
    const QByteArray header = db.read(18);
    ASSERT_EQ(header.size(), 18);
    const int stored = static_cast<uint8_t>(header[16]) << 8 | static_cast<uint8_t>(header[17]);
    const int pageSize = stored == 1 ? 65536 : stored; // big-endian at offset 16, 1 standing for 65536
    ASSERT_GT(db.size(), pageSize) << "a database of one page has nothing to damage";
    ASSERT_TRUE(db.seek(db.size() - pageSize));
    db.write(QByteArray(pageSize, '\xA5'));
}

// Without a usable database the window loads with one message and then finds nothing, quietly.
TEST(frmElementMissingDbWindowTest, LoadsWithoutDataAfterOneMessage)
{
    const QString file = QString::fromStdString(platform::programFile("Atomic.db"));
    for (const char* state : {"missing", "not a database", "damaged"}) {
        SCOPED_TRACE(state);
        QFile::remove(file);
        if (state == std::string("not a database")) {
            QFile bytes(file);
            ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
            bytes.write(QByteArray(2048, 'x'));
        } else if (state == std::string("damaged")) {
            ASSERT_TRUE(platform::ensureProgramFolder().ok);
            DamageLastPage(file);
        }
        ScriptedDialogs dialogs;
        frmElement window;
        EXPECT_EQ(Messages(dialogs), QStringList({"can not find Atomic.db"}));

        auto selection = NoSelection();
        selection[29][Ka1] = -1;
        bool found = true;
        EXPECT_EQ(window.Energy(29, selection, &found), 0.0);
        EXPECT_FALSE(found);
        std::array<double, calib::LineKindCount> energies;
        energies.fill(-7);
        std::array<QString, calib::LineKindCount> names;
        window.GetSymbol(29, energies, names);
        EXPECT_EQ(energies[1], -7);
        window.ElemNo(29);
        window.show();
        Enter(window.txtSymbFind, "Cu");
        EXPECT_EQ(window.txtField[1]->text(), "");
        EXPECT_EQ(dialogs.boxes().size(), 1u);
    }
}

TEST(frmElementDefaultWindowTest, IsOneInstanceUntilUnloaded)
{
    ASSERT_TRUE(platform::ensureProgramFolder().ok);
    EXPECT_FALSE(frmElement::IsLoaded());
    frmElement& window = frmElement::Default();
    EXPECT_EQ(&frmElement::Default(), &window);
    EXPECT_TRUE(frmElement::IsLoaded());
    frmElement::Unload();
    EXPECT_FALSE(frmElement::IsLoaded());
}

} // namespace
