// Message boxes, modal dialogs, the file dialog and input boxes: answered by a script in tests, and the
// real message box driven by keys once to pin the mapping of buttons, default and close.
#include "support/ScriptedDialogs.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MessageBoxScript, RecordsEachBoxAndAnswersInOrder)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MsgAnswer::No).answer(MsgAnswer::Cancel);

    EXPECT_EQ(msgBox(QStringLiteral("File already exist. Replace?(xbm)"), MsgButtons::YesNo, MsgIcon::Exclamation, 2),
              MsgAnswer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Clear?"), MsgButtons::YesNoCancel, MsgIcon::Question, 1, QStringLiteral("Korvane")),
              MsgAnswer::Cancel);
    EXPECT_EQ(msgBox(QStringLiteral("Open Error")), MsgAnswer::Ok); // unscripted: its default button

    ASSERT_EQ(dialogs.boxes().size(), 3u);
    const auto& first = dialogs.boxes()[0];
    EXPECT_EQ(first.caption, AppTitle);
    EXPECT_EQ(first.text, QStringLiteral("File already exist. Replace?(xbm)"));
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    EXPECT_EQ(first.icon, MsgIcon::Exclamation);
    EXPECT_EQ(first.defaultButton, 2);
    EXPECT_EQ(first.answer, MsgAnswer::No);
    EXPECT_EQ(dialogs.boxes()[1].caption, QStringLiteral("Korvane"));
    EXPECT_EQ(dialogs.boxes()[2].buttons, MsgButtons::OkOnly);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
}

TEST(MessageBoxScript, UnscriptedBoxTakesItsDefaultButton)
{
    ScriptedDialogs dialogs;
    EXPECT_EQ(msgBox(QStringLiteral("q"), MsgButtons::YesNo, MsgIcon::Exclamation, 2), MsgAnswer::No);
    EXPECT_EQ(msgBox(QStringLiteral("q"), MsgButtons::AbortRetryIgnore, MsgIcon::None, 3), MsgAnswer::Ignore);
    EXPECT_EQ(msgBox(QStringLiteral("q"), MsgButtons::OkCancel), MsgAnswer::Ok);
    // A default out of range is the nearest button, as on the real box.
    EXPECT_EQ(msgBox(QStringLiteral("q"), MsgButtons::YesNoCancel, MsgIcon::None, 9), MsgAnswer::Cancel);
    EXPECT_EQ(msgBox(QStringLiteral("q"), MsgButtons::YesNoCancel, MsgIcon::None, 0), MsgAnswer::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("q"), MsgButtons::YesNoCancel, MsgIcon::None, -1), MsgAnswer::Yes);
}

TEST(MessageBoxScript, ScriptsNestAndTheOuterComesBack)
{
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        inner.answer(MsgAnswer::Yes);
        msgBox(QStringLiteral("inner"), MsgButtons::YesNo);
        EXPECT_EQ(inner.boxes().size(), 1u);
    }
    EXPECT_EQ(dialogScript(), &outer);
    EXPECT_TRUE(outer.boxes().empty());
}

// The real box, driven by keys: Enter presses the default button, Escape answers Cancel or a lone OK.
TEST(MessageBoxWindow, RealBoxMapsDefaultAndClose)
{
    struct Case {
        MsgButtons buttons;
        int16_t defaultButton;
        Qt::Key key;
        MsgAnswer expected;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, 2, Qt::Key_Return, MsgAnswer::No},
        {MsgButtons::YesNo, 1, Qt::Key_Return, MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, 1, Qt::Key_Escape, MsgAnswer::Cancel},
        {MsgButtons::OkOnly, 1, Qt::Key_Escape, MsgAnswer::Ok},
        {MsgButtons::RetryCancel, 1, Qt::Key_Return, MsgAnswer::Retry},
        {MsgButtons::YesNoCancel, 9, Qt::Key_Return, MsgAnswer::Cancel},
        {MsgButtons::YesNoCancel, -1, Qt::Key_Return, MsgAnswer::Yes},
    };
    ASSERT_EQ(dialogScript(), nullptr);
    for (const Case& c : cases) {
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        EXPECT_EQ(msgBox(QStringLiteral("text"), c.buttons, MsgIcon::Question, c.defaultButton), c.expected);
        EXPECT_EQ(caption, AppTitle);
    }
}

// The window system cuts a title wider than its box: the box holds its title with room for the title bar's
// icon and buttons, however short the text.
TEST(MessageBoxWindow, RealBoxIsAsWideAsItsTitle)
{
    ASSERT_EQ(dialogScript(), nullptr);
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    for (const char* title : {"", "Korvane", "Energy calibration: coefficients of the detector"}) {
        SCOPED_TRACE(title);
        QString shownTitle;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        msgBox(QStringLiteral("."), MsgButtons::OkOnly, MsgIcon::None, 1, QString::fromUtf8(title));
        EXPECT_EQ(shownTitle, *title ? QString::fromUtf8(title) : AppTitle);
        // A title bar's icon and three buttons take at least six lines of its font.
        EXPECT_GE(width, metrics.horizontalAdvance(shownTitle) + 6 * metrics.height());
    }
}

// A dialog in the platform's manner: O K only hides it; the caller reads its members afterwards.
class HidingDialog : public QDialog {
public:
    HidingDialog()
    {
        setWindowTitle(QStringLiteral("Print"));
        edit->setText(QStringLiteral("run1"));
        new QLabel(QStringLiteral("FileName"), this);
        auto* hidden = new QLabel(QStringLiteral("not shown"), this);
        hidden->hide();
        connect(ok, &QPushButton::clicked, this, [this] {
            okPressed = true;
            hide();
        });
    }
    QLineEdit* edit = new QLineEdit(this);
    QPushButton* ok = new QPushButton(QStringLiteral("O K"), this);
    bool okPressed = false;
};

TEST(ModalDialogWindowScript, HandlerSetsControlsAndEndsTheDialog)
{
    ScriptedDialogs dialogs;
    dialogs.onDialog([](QDialog& d) {
        auto& dialog = static_cast<HidingDialog&>(d);
        EXPECT_TRUE(dialog.isVisible());
        dialog.edit->setText(QStringLiteral("run2"));
        dialog.ok->click();
    });
    HidingDialog dialog;
    execModal(dialog);
    EXPECT_TRUE(dialog.okPressed);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("run2"));
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].caption, QStringLiteral("Print"));
    EXPECT_EQ(dialogs.dialogs()[0].texts, QStringList({"run1", "O K", "FileName"}));
}

TEST(ModalDialogWindowScript, AcceptRejectAndUnscriptedClose)
{
    ScriptedDialogs dialogs;
    dialogs.onDialog([](QDialog& d) { d.accept(); }).onDialog([](QDialog& d) { d.reject(); });
    QDialog a, b, c;
    EXPECT_EQ(execModal(a), QDialog::Accepted);
    EXPECT_EQ(execModal(b), QDialog::Rejected);
    EXPECT_EQ(execModal(c), QDialog::Rejected); // nobody answers: closed by its title bar
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(dialogs.dialogs().size(), 3u);
}

TEST(ModalDialogWindow, HidingTheDialogEndsItsModalLoop)
{
    HidingDialog dialog;
    QTimer::singleShot(0, [&] { dialog.ok->click(); });
    execModal(dialog);
    EXPECT_TRUE(dialog.okPressed);
    EXPECT_FALSE(dialog.isVisible());
}

const QString OpenFilter = QStringLiteral(
    "Nippon high Pressure Data File (*.npd)|*.npd|Gennie File (*.cnf;*.rpt)|*.cnf;*.rpt|"
    "Roduzur File (*.xbm)|*.xbm|DAC File (*.raw)|*.raw");

TEST(FileDialogScript, FilterTextIsSplitIntoEntries)
{
    const auto entries = parseFileFilter(OpenFilter);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].first, QStringLiteral("Gennie File (*.cnf;*.rpt)"));
    EXPECT_EQ(entries[1].second, QStringList({"*.cnf", "*.rpt"}));
    EXPECT_EQ(entries[3].second, QStringList({"*.raw"}));
    EXPECT_EQ(parseFileFilter(QStringLiteral("Result File (*.csv)|*.csv|")).size(), 1u);
    EXPECT_TRUE(parseFileFilter(QString()).empty());
    EXPECT_TRUE(parseFileFilter(QStringLiteral("All")).front().second.isEmpty());
}

TEST(FileDialogScript, ChoiceAndFilterIndexAreKeptAndCancelChangesNothing)
{
    ScriptedDialogs dialogs;
    dialogs.chooseFiles({"/data/a.xbm", "/data/b.xbm"}, 3).cancelFileDialog();

    FileDialog dialog;
    dialog.filter = OpenFilter;
    dialog.filterIndex = 2;
    dialog.multiSelect = true;
    ASSERT_TRUE(dialog.showOpen());
    EXPECT_EQ(dialog.fileName, QStringLiteral("/data/a.xbm"));
    EXPECT_EQ(dialog.fileNames, QStringList({"/data/a.xbm", "/data/b.xbm"}));
    EXPECT_EQ(dialog.filterIndex, 3);

    dialog.fileName = QStringLiteral("run1_RAW");
    EXPECT_FALSE(dialog.showSave());
    EXPECT_EQ(dialog.fileName, QStringLiteral("run1_RAW"));
    EXPECT_EQ(dialog.filterIndex, 3);
    EXPECT_FALSE(dialog.showOpen()); // nothing scripted: cancelled

    ASSERT_EQ(dialogs.fileDialogs().size(), 3u);
    const FileDialogShown& open = dialogs.fileDialogs()[0];
    EXPECT_FALSE(open.save);
    EXPECT_TRUE(open.multiSelect);
    EXPECT_EQ(open.filter, OpenFilter);
    EXPECT_EQ(open.filterIndex, 2);
    const FileDialogShown& save = dialogs.fileDialogs()[1];
    EXPECT_TRUE(save.save);
    EXPECT_FALSE(save.multiSelect);
    EXPECT_EQ(save.fileName, QStringLiteral("run1_RAW"));
    EXPECT_EQ(save.filterIndex, 3);
}

// The real dialog shows each filter once with Qt's patterns, starts at the shared index and reports the
// filter chosen; an index out of range starts at the first.
TEST(FileDialogWindow, RealDialogUsesAndKeepsTheFilterIndex)
{
    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("a.xbm"))).open(QIODevice::WriteOnly);
    FileDialog dialog;
    dialog.filter = OpenFilter;
    dialog.initDir = dir.path();
    for (int16_t index : {3, 9}) {
        dialog.filterIndex = index;
        QStringList filters;
        QString selected;
        QTimer::singleShot(0, [&] {
            auto* qt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(qt, nullptr);
            filters = qt->nameFilters();
            selected = qt->selectedNameFilter();
            qt->selectNameFilter(filters.value(2));
            qt->selectFile(QStringLiteral("a.xbm"));
            static_cast<QDialog*>(qt)->accept();
        });
        ASSERT_TRUE(dialog.showOpen());
        ASSERT_EQ(filters.size(), 4);
        EXPECT_EQ(filters[0], QStringLiteral("Nippon high Pressure Data File (*.npd)"));
        EXPECT_EQ(filters[1], QStringLiteral("Gennie File (*.cnf *.rpt)"));
        EXPECT_EQ(selected, filters[index == 3 ? 2 : 0]);
        EXPECT_EQ(QFileInfo(dialog.fileName).fileName(), QStringLiteral("a.xbm"));
        EXPECT_EQ(dialog.filterIndex, 3);
    }
}

// Names typed into the name box come back whole, whatever the filter shows: five of the filter's extension and
// six of another, in the dialog's folder or given with their own; one typed name without quotes also counts.
TEST(FileDialogWindow, TypedNamesOfAnyExtensionAreAllReturned)
{
    QTemporaryDir dir, other;
    QStringList typed, expected;
    for (int i = 0; i < 11; ++i) {
        const QString name = QStringLiteral("run%1.%2").arg(i).arg(i < 5 ? "xbm" : "npd");
        const QString path = (i == 10 ? other : dir).filePath(name);
        QFile(path).open(QIODevice::WriteOnly);
        typed << QLatin1Char('"') + (i == 10 ? path : name) + QLatin1Char('"');
        expected << path;
    }
    struct Case {
        QString text;
        QStringList files;
    };
    const Case cases[] = {
        {typed.join(QLatin1Char(' ')), expected},
        {QStringLiteral("run7.npd"), {dir.filePath(QStringLiteral("run7.npd"))}},
    };
    for (const Case& c : cases) {
        FileDialog dialog;
        dialog.filter = OpenFilter;
        dialog.filterIndex = 3; // *.xbm
        dialog.initDir = dir.path();
        dialog.multiSelect = true;
        QTimer::singleShot(0, [&] {
            auto* qt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(qt, nullptr);
            auto* box = qt->findChild<QLineEdit*>();
            ASSERT_NE(box, nullptr);
            // Wait for the listing, so that typing selects the names the filter shows, as for a person.
            QEventLoop listed;
            QObject::connect(qt, &QFileDialog::directoryEntered, &listed, &QEventLoop::quit);
            QTimer::singleShot(500, &listed, &QEventLoop::quit);
            listed.exec();
            box->setText(c.text);
            static_cast<QDialog*>(qt)->accept();
        });
        ASSERT_TRUE(dialog.showOpen()) << c.text.toStdString();
        EXPECT_EQ(dialog.fileNames.join(QLatin1Char('\n')).toStdString(), c.files.join(QLatin1Char('\n')).toStdString());
    }
}

TEST(InputBoxScript, TypedTextOrCancel)
{
    ScriptedDialogs dialogs;
    dialogs.type(QStringLiteral("NewDir")).cancelInput();
    EXPECT_EQ(inputBox(QStringLiteral("New Path"), QStringLiteral("Input")), QStringLiteral("NewDir"));
    EXPECT_EQ(inputBox(QStringLiteral("New Path")), std::nullopt);
    ASSERT_EQ(dialogs.inputBoxes().size(), 2u);
    EXPECT_EQ(dialogs.inputBoxes()[0].title, QStringLiteral("Input"));
    EXPECT_EQ(dialogs.inputBoxes()[1].title, AppTitle);
    EXPECT_EQ(dialogs.inputBoxes()[1].prompt, QStringLiteral("New Path"));
}

} // namespace
