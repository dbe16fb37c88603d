#include "calib/frmAtom.h"

#include "calib/frmDialogCalibC.h"

#include "platform/Buttons.h"
#include "platform/ProgramFolder.h"
#include "platform/SpreadGrid.h"
#include "platform/UserInput.h"
#include "store/DrawSpect.h"
#include "store/Store.h"
#include "store/WindowStyle.h"
#include "support/ScriptedDialogs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

namespace {

using calib::frmAtom;
using store::WinLists;

constexpr int16_t Copper = 29, Molybdenum = 42, Tungsten = 74, Ununhexium = 106;
constexpr int16_t Ka1 = 1, Kb2 = 4;

struct Symbol {
    int16_t ch;
    std::string text;
    bool operator==(const Symbol&) const = default;
};

std::vector<Symbol> Symbols(int16_t win)
{
    std::vector<Symbol> symbols;
    const store::DrawLists& lists = WinLists.at(static_cast<size_t>(win));
    for (int16_t i = 0; i < lists.SymCount; ++i)
        symbols.push_back({lists.SymTbl.at(static_cast<size_t>(i)).Ch, lists.SymTbl.at(static_cast<size_t>(i)).Text.trimmed()});
    return symbols;
}

class Owner : public calib::EnergyPickSink {
public:
    void EntEnargy() override
    {
        picks.emplace_back(calib::energyPicker()->Energy(), calib::energyPicker()->ElementName());
    }
    std::vector<std::pair<double, QString>> picks;
};

// The window over slot 0 calibrated E = A + B·ch, seeded program folder, lined-up graphs.
class frmAtomTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folderReady);
        Calibrate(0.01, 0.01);
        window.SetObjct(&owner);
    }
    void TearDown() override { calib::frmElement::Unload(); }

    static void Calibrate(double a, double b)
    {
        store::GrpInfo[0].EneCalA = a;
        store::GrpInfo[0].EneCalB = b;
        store::GrpInfo[0].EneCalC = 0;
    }
    void Mark(int16_t element, std::initializer_list<int16_t> kinds)
    {
        testinput::click(window.tglAtom[element]);
        for (int16_t kind : kinds)
            testinput::click(window.tglPkDisp[kind]);
    }

    ScriptedDialogs dialogs;
    bool folderReady = platform::ensureProgramFolder().ok; // before the window loads the database
    Owner owner;
    frmAtom window;
};

TEST_F(frmAtomTest, TheTableStandsInPeriodsAndGroupsWithTheSeriesBelow)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Atom elements periodic Table"));
    const auto at = [&](int16_t n) { return window.tglAtom[n]->pos(); };
    EXPECT_EQ(window.tglAtom.count(), 108);
    EXPECT_EQ(window.tglAtom[Copper]->text(), QStringLiteral("Cu"));
    EXPECT_EQ(window.tglAtom[39]->text(), QStringLiteral("Yt"));
    EXPECT_EQ(window.tglAtom[107]->text(), QStringLiteral("Us"));
    EXPECT_EQ(at(2).y(), at(1).y()); // He at the right end of period 1
    EXPECT_GT(at(2).x(), at(36).x() - 2);
    EXPECT_EQ(at(5).x(), at(31).x()); // B above Ga (group 13)
    EXPECT_EQ(at(72).x(), at(40).x()); // Hf below Zr
    EXPECT_EQ(at(104).x(), at(72).x());
    EXPECT_EQ(at(57).x(), at(89).x()); // the two series in one column each
    EXPECT_GT(at(57).y(), at(87).y());
    EXPECT_GT(at(89).y(), at(57).y());
    EXPECT_EQ(window.tglPkDisp[Ka1]->text(), QStringLiteral("Kα1"));
    EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("ＯK"));
}

TEST_F(frmAtomTest, MarkedLinesStandAtTheirChannelsAndLinesWithoutEnergyOrChannelAreLeftOut)
{
    testinput::showActive(window);
    Mark(Copper, {Ka1, Kb2}); // Cu Kβ2 has no energy
    // (8.0478 - 0.01) / 0.01 = 803.78 is the 1-based position; the channel is 802.78, rounded.
    EXPECT_EQ(Symbols(0), (std::vector<Symbol>{{803, "Cu Ｋα１"}}));
    EXPECT_TRUE(window.ElemMark(0, 0, Copper));
    EXPECT_TRUE(window.LineFlag(0, 0, Copper, Ka1));

    Calibrate(-100, 0.01); // channel above 8191
    window.RedrawAtomMarks();
    EXPECT_TRUE(Symbols(0).empty());

    Calibrate(0.01, 0.01);
    testinput::click(window.tglAtom[Copper]); // unmarked
    EXPECT_TRUE(Symbols(0).empty());
    EXPECT_TRUE(owner.picks.empty()) << "marker mode never picks";
}

TEST_F(frmAtomTest, ExpandedViewStoresForBothWindowsAndInitAtomKeepsTheHighElements)
{
    store::WinStyle = store::WinStyleExpanded;
    testinput::showActive(window);
    Mark(Molybdenum, {Ka1});
    Mark(Ununhexium, {});
    for (int16_t win : {0, 1}) {
        EXPECT_TRUE(window.ElemMark(win, 0, Molybdenum));
        EXPECT_TRUE(window.LineFlag(win, 0, Molybdenum, Ka1));
    }
    ASSERT_FALSE(Symbols(0).empty());
    EXPECT_EQ(Symbols(0).front().text, "Mo Ｋα１");

    window.InitAtom();
    EXPECT_FALSE(window.ElemMark(0, 0, Molybdenum));
    EXPECT_FALSE(window.LineFlag(0, 0, Molybdenum, Ka1));
    EXPECT_TRUE(window.ElemMark(0, 0, Ununhexium));
    EXPECT_EQ(window.tglAtom[Molybdenum]->value(), 1) << "the buttons keep their look until activated";
}

TEST_F(frmAtomTest, OnlyAUserLineKindPressWithAValuePicks)
{
    window.DispMode(1);
    testinput::showActive(window);
    EXPECT_FALSE(window.cmdCancel->isVisible());
    EXPECT_FALSE(window.frmMode->isVisible());
    testinput::click(window.tglAtom[Copper]);
    EXPECT_TRUE(owner.picks.empty()) << "an element press picks nothing";
    testinput::click(window.tglPkDisp[Kb2]);
    EXPECT_TRUE(owner.picks.empty()) << "a line without energy picks nothing";
    testinput::click(window.tglPkDisp[Ka1]);
    ASSERT_EQ(owner.picks.size(), 1u);
    EXPECT_DOUBLE_EQ(owner.picks[0].first, 8.0478);
    EXPECT_EQ(owner.picks[0].second, QStringLiteral("Cu Ｋα１"));

    // Moving to another element sets the line-kind buttons from its flags: a window-made change, no pick.
    window.GrpNo(1);
    testinput::click(window.tglAtom[Molybdenum]);
    window.GrpNo(0);
    testinput::click(window.tglAtom[Copper]);
    EXPECT_EQ(owner.picks.size(), 1u);
}

TEST_F(frmAtomTest, APickReachesTheActiveRowOfTheCalibrationDialog)
{
    store::GrpInfo[0].MsuName.assign("cu-foil");
    {
        calib::frmDialogCalibC dialog;
        window.DispMode(1);
        testinput::showActive(window);
        Mark(Copper, {Ka1});
        EXPECT_EQ(dialog.vaSpread1->cellText(2, 1), QStringLiteral("8.04780"));
        EXPECT_EQ(dialog.vaSpread1->cellText(3, 1), QStringLiteral("Cu Ｋα１"));
        EXPECT_EQ(dialog.vaSpread1->cellText(4, 1), QStringLiteral("cu-foil"));
    }
    testinput::click(window.tglPkDisp[Ka1]);
    testinput::click(window.tglPkDisp[Ka1]); // a pick with the dialog gone reaches nobody
    EXPECT_TRUE(owner.picks.empty());
}

TEST_F(frmAtomTest, OutOfRangeTargetsStoreNothingAndTheCloseButtonEndsAModalPick)
{
    window.WinNo(2);
    testinput::showActive(window);
    testinput::click(window.tglAtom[Copper]);
    for (int16_t win : {0, 1})
        EXPECT_FALSE(window.ElemMark(win, 0, Copper));
    window.hide();

    window.DispMode(1);
    bool shown = false;
    dialogs.onDialog([&](QDialog& modal) {
        shown = &modal == &window && window.isVisible();
        window.close();
    });
    window.ShowModal();
    EXPECT_TRUE(shown) << "shown through the platform's modal call, which a script answers";
    EXPECT_FALSE(window.IsShown());
}

// "Edit": a press also shows the element's record, modally through the platform, and the table comes back.
TEST_F(frmAtomTest, EditShowsTheRecordOfThePressedElement)
{
    testinput::showActive(window);
    testinput::click(window.optEdit);
    QString shownSymbol;
    dialogs.onDialog([&](QDialog& modal) {
        auto& record = dynamic_cast<calib::frmElement&>(modal);
        shownSymbol = record.txtField[1]->text();
        testinput::click(record.cmdOK);
    });
    testinput::click(window.tglAtom[Copper]);
    EXPECT_EQ(shownSymbol, QStringLiteral("Cu"));
    EXPECT_FALSE(calib::frmElement::Default().isVisible());
    EXPECT_TRUE(window.ElemMark(0, 0, Copper));
}

// Mo pressed, then W; the window left for another and activated again: the line-kind press picks W's line,
// the element the user chose last, not the lowest-numbered one that is down.
TEST_F(frmAtomTest, ReturningKeepsTheLastChosenElementForThePick)
{
    window.DispMode(1);
    testinput::showActive(window);
    testinput::click(window.tglAtom[Molybdenum]);
    testinput::click(window.tglAtom[Tungsten]);
    QDialog other;
    testinput::showActive(other);
    testinput::showActive(window);
    EXPECT_TRUE(window.tglAtom[Tungsten]->hasFocus());
    testinput::click(window.tglPkDisp[Ka1]);
    ASSERT_EQ(owner.picks.size(), 1u);
    EXPECT_EQ(owner.picks[0].second, QStringLiteral("W Ｋα１"));

    // With W no longer down the focus goes to the lowest element that is.
    testinput::click(window.tglAtom[Tungsten]);
    testinput::showActive(other);
    testinput::showActive(window);
    EXPECT_TRUE(window.tglAtom[Molybdenum]->hasFocus());
}

// The dialog's "Element Table" button: the modal table's pick goes into the active row; a table closed
// without a pick leaves the row as it was, neither the last pick again nor 0 keV.
TEST_F(frmAtomTest, ElementTableClosedWithoutAPickLeavesTheRowAlone)
{
    store::GrpInfo[0].MsuName.assign("cu-foil");
    calib::frmDialogCalibC dialog;
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 1; c <= 4; ++c)
            cells << dialog.vaSpread1->cellText(c, r);
        return cells;
    };
    const QStringList blank{"", "", "", ""};
    dialogs.onDialog([&](QDialog&) { window.close(); });
    testinput::click(dialog.cmdEnergyInp);
    EXPECT_EQ(row(1), blank) << "first use, nothing picked";

    dialogs.onDialog([&](QDialog&) {
        Mark(Copper, {Ka1});
        window.close();
    });
    testinput::click(dialog.cmdEnergyInp);
    EXPECT_EQ(row(1), QStringList({"", "8.04780", "Cu Ｋα１", "cu-foil"}));

    dialog.vaSpread1->setActiveCell(1, 2);
    dialogs.onDialog([&](QDialog&) { window.close(); });
    testinput::click(dialog.cmdEnergyInp);
    EXPECT_EQ(row(2), blank) << "the last pick is not taken again";
    EXPECT_EQ(dialog.vaSpread1->maxRows(), 2);
}

} // namespace
