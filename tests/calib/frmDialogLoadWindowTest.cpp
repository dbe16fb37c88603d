#include "calib/frmDialogLoad.h"

#include "calib/frmInput.h"
#include "platform/Dialogs.h"
#include "platform/UserInput.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using calib::frmDialogLoad;

class frmDialogLoadWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"a.xbm", "b.xbm", "c.xbm", "notes.txt"})
            touch(name);
        dialog.Directory(folder.path());
        dialog.MultiSelect(true);
    }
    void touch(const QString& name)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void select(const QStringList& names)
    {
        for (const QString& name : names)
            dialog.filFiles->findItems(name, Qt::MatchExactly).at(0)->setSelected(true);
    }
    // Shows the dialog modally; while it shows, act runs and then "O K" is pressed.
    void showAndAccept(const std::function<void()>& act)
    {
        dialogs.onDialog([&](QDialog&) {
            act();
            dialog.cmdSet->click();
        });
        platform::execModal(dialog);
    }
    // Types a pattern into the pattern box and presses Enter there.
    void typePattern(const QString& pattern)
    {
        dialog.cmbExtName->lineEdit()->selectAll();
        testinput::type(dialog.cmbExtName, pattern);
        testinput::key(dialog.cmbExtName, Qt::Key_Return, QStringLiteral("\r"));
    }
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < dialog.filFiles->count(); ++row)
            names << dialog.filFiles->item(row)->text();
        return names;
    }
    // Types text over what the file-name box holds.
    void typeName(const char* text)
    {
        testinput::click(dialog.txtSelFile);
        dialog.txtSelFile->selectAll();
        testinput::type(dialog.txtSelFile, QString::fromLatin1(text));
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& box : dialogs.boxes())
            texts << box.text;
        return texts;
    }
    // Presses "New Dir" and types name into its prompt.
    void makeDir(const QString& name)
    {
        dialogs.onDialog([name](QDialog& shown) {
            auto& prompt = dynamic_cast<calib::frmInput&>(shown);
            EXPECT_EQ(prompt.lblInputName->text(), QStringLiteral("New Path"));
            prompt.txtInput->setText(name);
            prompt.cmdOk->click();
        });
        dialog.cmdMkDir->click();
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    frmDialogLoad dialog;
};

TEST_F(frmDialogLoadWindowTest, ChosenFilesComeBackAsFullPathsInListOrder)
{
    EXPECT_EQ(dialog.filFiles->count(), 3) << "only the files matching *.xbm";
    showAndAccept([&] { select({QStringLiteral("c.xbm"), QStringLiteral("a.xbm")}); });
    EXPECT_EQ(dialog.txtSelFile->text(), QStringLiteral("a.xbm;c.xbm"));
    EXPECT_EQ(dialog.FileName(), (QStringList{folder.filePath(QStringLiteral("a.xbm")),
                                              folder.filePath(QStringLiteral("c.xbm"))}));
}

// A typed name without a period gets the pattern's extension; none when the pattern is blank.
TEST_F(frmDialogLoadWindowTest, TypedNamesGetTheDefaultExtension)
{
    struct Case {
        QString pattern;
        QString typed;
        QString expected;
    };
    const std::vector<Case> cases{{QStringLiteral("*.xbm"), QStringLiteral("run7"), QStringLiteral("run7.xbm")},
                                  {QStringLiteral("*.xbm"), QStringLiteral("run7.npd"), QStringLiteral("run7.npd")},
                                  {QStringLiteral("*.rpt"), QStringLiteral("run7"), QStringLiteral("run7.rpt")},
                                  {QStringLiteral(" "), QStringLiteral("run7"), QStringLiteral("run7")}};
    for (const Case& c : cases) {
        showAndAccept([&] {
            typePattern(c.pattern);
            dialog.txtSelFile->setText(c.typed);
        });
        EXPECT_EQ(dialog.FileName(), QStringList{folder.filePath(c.expected)}) << c.pattern.toStdString();
    }
}

TEST_F(frmDialogLoadWindowTest, BlankNameAsksAndCancelGivesNothing)
{
    dialogs.onDialog([&](QDialog&) {
        dialog.cmdSet->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        select({QStringLiteral("b.xbm")});
        dialog.cmdCancel->click();
    });
    platform::execModal(dialog);
    ASSERT_EQ(dialogs.boxes().size(), 1U);
    EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("Please input file name"));
    EXPECT_TRUE(dialog.FileName().isEmpty());
    EXPECT_TRUE(dialog.txtSelFile->text().isEmpty());
}

TEST_F(frmDialogLoadWindowTest, NewDirIsMadeInTheFolderShown)
{
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    makeDir(QStringLiteral("fresh"));
    QDir::setCurrent(before);
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("fresh"))).exists());
    EXPECT_FALSE(QDir(elsewhere.filePath(QStringLiteral("fresh"))).exists());
    EXPECT_EQ(dialog.dirDirectory->findItems(QStringLiteral("fresh"), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// An empty answer or an existing name makes nothing and says nothing; a name that cannot be made is reported.
TEST_F(frmDialogLoadWindowTest, NewDirThatCannotBeMadeIsReported)
{
    makeDir(QString());
    makeDir(QStringLiteral("a.xbm"));
    EXPECT_TRUE(dialogs.boxes().empty());
    makeDir(QStringLiteral("missing/child"));
    ASSERT_EQ(dialogs.boxes().size(), 1U);
    EXPECT_TRUE(dialogs.boxes()[0].text.contains(QStringLiteral("missing/child")));
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("missing"))).exists());
}

// Enter applies a typed pattern and presses no button: neither "New Dir" nor "O K".
TEST_F(frmDialogLoadWindowTest, EnterAppliesTheTypedPatternAndPressesNoButton)
{
    touch(QStringLiteral("run.rpt"));
    showAndAccept([&] {
        typePattern(QStringLiteral("*.rpt"));
        EXPECT_EQ(listed(), QStringList{"run.rpt"});
        EXPECT_EQ(dialog.cmbExtName->count(), 4) << "the typed pattern is not added to the list";
        dialog.filFiles->item(0)->setSelected(true);
        testinput::key(dialog.txtSelFile, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.FileName().isEmpty());
    });
    EXPECT_EQ(dialogs.dialogs().size(), 1u) << "no New Dir prompt";
    EXPECT_EQ(dialog.FileName(), QStringList{folder.filePath(QStringLiteral("run.rpt"))});
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << "no folder made";
}

// A name is never cut at a ";" it holds.
TEST_F(frmDialogLoadWindowTest, AFileNameWithASemicolonComesBackWhole)
{
    touch(QStringLiteral("x;y.xbm"));
    showAndAccept([&] { select({QStringLiteral("a.xbm"), QStringLiteral("x;y.xbm")}); });
    EXPECT_EQ(dialog.FileName(), (QStringList{folder.filePath(QStringLiteral("a.xbm")),
                                              folder.filePath(QStringLiteral("x;y.xbm"))}));
    showAndAccept([&] { select({QStringLiteral("x;y.xbm")}); });
    EXPECT_EQ(dialog.FileName(), QStringList{folder.filePath(QStringLiteral("x;y.xbm"))});
}

// Typed names joined by ";" are several files, unless the whole text names an existing file.
TEST_F(frmDialogLoadWindowTest, TypedNamesAreSplitAtSemicolonsUnlessTheyNameAFile)
{
    touch(QStringLiteral("x;y.xbm"));
    const struct {
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"a.xbm;b.xbm", {"a.xbm", "b.xbm"}},
        {"x;y.xbm", {"x;y.xbm"}},
        {"c;a", {"c.xbm", "a.xbm"}}, // each name gets the default extension
        {"b.xbm;", {"b.xbm"}},
        {"a.xbm; b.xbm", {"a.xbm", "b.xbm"}}, // blanks around a name are no part of it
        {" c ;  a ", {"c.xbm", "a.xbm"}},
        {" x;y.xbm ", {"x;y.xbm"}},
    };
    for (const auto& c : cases) {
        dialogs.onDialog([&](QDialog&) {
            typeName(c.typed);
            testinput::click(dialog.cmdSet);
        });
        platform::execModal(dialog);
        QStringList expected;
        for (const QString& name : c.expected)
            expected << folder.filePath(name);
        EXPECT_EQ(dialog.FileName(), expected) << c.typed;
    }
}

// A text of blanks and ";" alone names no file: asked for one, the dialog stays open and gives nothing.
TEST_F(frmDialogLoadWindowTest, ATypedTextThatNamesNoFileAsksForAName)
{
    const std::vector<const char*> texts{"", "   ", ";", "; ;", " ;; "};
    for (const char* typed : texts) {
        dialogs.onDialog([&](QDialog&) {
            typeName(typed);
            testinput::click(dialog.cmdSet);
            EXPECT_TRUE(dialog.isVisible()) << "'" << typed << "'";
            EXPECT_TRUE(dialog.FileName().isEmpty()) << "'" << typed << "'";
            testinput::click(dialog.cmdCancel);
        });
        platform::execModal(dialog);
    }
    EXPECT_EQ(boxTexts(), QStringList(qsizetype(texts.size()), QStringLiteral("Please input file name")));
}

// The graph and pattern the user picks stay when the dialog loses the focus and gets it back; only
// "New Dir" puts them back to the entries the caller chose.
TEST_F(frmDialogLoadWindowTest, APickOutlastsAReturnOfTheFocusButNotNewDir)
{
    touch(QStringLiteral("run.npd"));
    dialog.VisibleWin(true);
    dialog.DefGraph(1);
    QWidget elsewhere;
    dialogs.onDialog([&](QDialog&) {
        testinput::showActive(dialog);
        EXPECT_EQ(dialog.cboGSel->currentText(), QStringLiteral("Graph2"));
        testinput::pick(dialog.cboGSel, 3);
        testinput::pick(dialog.cmbExtName, 1);
        ASSERT_EQ(listed(), QStringList{"run.npd"});

        testinput::showActive(elsewhere);
        ASSERT_FALSE(dialog.isActiveWindow());
        testinput::showActive(dialog);
        ASSERT_TRUE(dialog.isActiveWindow());
        EXPECT_EQ(dialog.cboGSel->currentText(), QStringLiteral("Graph4"));
        EXPECT_EQ(dialog.cmbExtName->currentText(), QStringLiteral("*.npd"));
        EXPECT_EQ(listed(), QStringList{"run.npd"});

        makeDir(QStringLiteral("fresh"));
        testinput::showActive(dialog);
        EXPECT_EQ(dialog.cboGSel->currentText(), QStringLiteral("Graph2"));
        EXPECT_EQ(dialog.cmbExtName->currentText(), QStringLiteral("*.xbm"));
        EXPECT_EQ(listed(), (QStringList{"a.xbm", "b.xbm", "c.xbm"}));
        testinput::click(dialog.cmdCancel);
    });
    platform::execModal(dialog);
}

// The prompt's close button and Escape cancel it like its "Cancel": no folder is made.
TEST_F(frmDialogLoadWindowTest, NewDirPromptClosedOrEscapedMakesNothing)
{
    const std::vector<std::pair<const char*, std::function<void(calib::frmInput&)>>> ways{
        {"close button", [](calib::frmInput& prompt) { prompt.close(); }},
        {"Escape", [](calib::frmInput& prompt) { testinput::key(prompt.txtInput, Qt::Key_Escape); }},
        {"Cancel", [](calib::frmInput& prompt) { testinput::click(prompt.cmdCan); }}};
    for (const auto& [way, end] : ways) {
        dialogs.onDialog([way = way, &end = end](QDialog& shown) {
            auto& prompt = dynamic_cast<calib::frmInput&>(shown);
            testinput::type(prompt.txtInput, QStringLiteral("fresh"));
            end(prompt);
            EXPECT_FALSE(prompt.isVisible()) << way;
        });
        testinput::click(dialog.cmdMkDir);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("fresh")))) << way;
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
