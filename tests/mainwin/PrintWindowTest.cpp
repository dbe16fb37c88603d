// The print command through the running main window: the options dialog, the preview window, printing to
// a PDF file where no printer is set up, and how every print ends.
#include "MainWindowFixture.h"

#include "mainwin/frmPreView.h"
#include "mainwin/frmPrint.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/PrinterTarget.h"
#include "platform/UserInput.h"
#include "support/PdfPrintFaults.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

using namespace testwin;
using mainwin::frmPreView;
using mainwin::frmPrint;

class PrintWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (platform::PrinterTarget::PrinterSetUp())
            GTEST_SKIP() << "a printer is set up: printouts would go to it";
    }

    // The print dialog answered by a handler that sees it with the state the command may read.
    void OnPrintDialog(std::function<void(frmPrint&)> handler)
    {
        dialogs.onDialog([handler = std::move(handler)](QDialog& shown) { handler(dynamic_cast<frmPrint&>(shown)); });
    }

    // The state a print must leave: no dialog loaded, no preview under way, the dot step as at start.
    void ExpectEndedCleanly()
    {
        EXPECT_EQ(window->PreViewPb(), store::BoolFalse);
        EXPECT_EQ(window->DotStep(), 0);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            EXPECT_EQ(dynamic_cast<frmPrint*>(top), nullptr);
            EXPECT_EQ(dynamic_cast<frmPreView*>(top), nullptr);
        }
    }

    // The page sizes of a PDF's pages in points, as "WxH".
    static QStringList PdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray pdf = file.readAll();
        QStringList pages;
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([\\d.]+) ([\\d.]+)\\s*\\]"));
        for (auto m = box.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
            const auto match = m.next();
            pages << QStringLiteral("%1x%2").arg(std::lround(match.captured(1).toDouble())).arg(std::lround(match.captured(2).toDouble()));
        }
        return pages;
    }
};

TEST_F(PrintWindowTest, TheDialogOffersTheGraphAndCancelPrintsNothing)
{
    auto& w = startWith({"first.xbm", "second.xbm"});
    EXPECT_EQ(w.PrnDrawWidth(), 0);
    OnPrintDialog([&](frmPrint& d) {
        EXPECT_EQ(d.windowTitle(), "Print");
        EXPECT_EQ(d.txtFileName->text(), "second.xbm");
        EXPECT_TRUE(d.optHorizontal->value());
        EXPECT_EQ(d.ImnDrawWidth->value(), 1);
        EXPECT_EQ(w.PrnDrawWidth(), 1) << "the first dialog makes the dot size 1";
        d.ImnDrawWidth->setValue(4);
        d.optVertical->setValue(true);
        testinput::click(d.cmdCan);
    });
    w.PrintGraph(1);
    EXPECT_EQ(dialogs.dialogs().size(), 1u) << "no preview";
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u) << "the Open's only: no printout";
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(w.PrnDrawWidth(), 0) << "as before the dialog opened";
    ExpectEndedCleanly();

    // The next dialog opens as the first did, with "Horizontal"; closing it from its frame prints nothing.
    OnPrintDialog([](frmPrint& d) {
        EXPECT_EQ(d.ImnDrawWidth->value(), 1);
        EXPECT_TRUE(d.optHorizontal->value());
    });
    w.PrintGraph(0);
    EXPECT_EQ(dialogs.dialogs().size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u);
    ExpectEndedCleanly();
}

// A dot size typed into the box and then cancelled, by the button or from the title bar, is not kept: the
// next print runs with the size of the last print, and its dialog shows it.
TEST_F(PrintWindowTest, CancelAndTheTitleBarKeepTheDotSizeOfTheLastPrint)
{
    auto& w = startWith({"first.xbm"});
    auto typeDotSize = [](frmPrint& d, const QString& size) {
        testinput::showActive(d);
        testinput::click(d.ImnDrawWidth);
        d.ImnDrawWidth->selectAll();
        testinput::type(d.ImnDrawWidth, size);
        testinput::key(d.ImnDrawWidth, Qt::Key_Return, QStringLiteral("\r"));
    };
    OnPrintDialog([&](frmPrint& d) {
        typeDotSize(d, QStringLiteral("3"));
        testinput::click(d.cmdPreview);
    });
    dialogs.onDialog([](QDialog& preview) { testinput::click(dynamic_cast<frmPreView&>(preview).cmdOK); });
    w.PrintGraph(0);
    ASSERT_EQ(w.PrnDrawWidth(), 3);

    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "Cancel");
        OnPrintDialog([&](frmPrint& d) {
            EXPECT_EQ(d.ImnDrawWidth->value(), 3);
            typeDotSize(d, QStringLiteral("7"));
            EXPECT_EQ(w.PrnDrawWidth(), 7) << "the box writes the size at once";
            if (titleBar)
                d.close();
            else
                testinput::click(d.cmdCan);
        });
        w.PrintGraph(0);
        EXPECT_EQ(w.PrnDrawWidth(), 3);
        ExpectEndedCleanly();
    }
    OnPrintDialog([](frmPrint& d) { EXPECT_EQ(d.ImnDrawWidth->value(), 3); });
    w.PrintGraph(0);
}

// Cancel acts at the first click whatever the dot-size box holds: no message, nothing printed, the size of
// the last print kept.
TEST_F(PrintWindowTest, CancelActsPastARefusedDotSize)
{
    auto& w = startWith({"first.xbm"});
    OnPrintDialog([](frmPrint& d) {
        testinput::showActive(d);
        testinput::click(d.ImnDrawWidth);
        d.ImnDrawWidth->selectAll();
        testinput::type(d.ImnDrawWidth, QStringLiteral("0"));
        testinput::click(d.cmdCan);
        EXPECT_FALSE(d.isVisible());
    });
    w.PrintGraph(0);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(w.PrnDrawWidth(), 0);
    ExpectEndedCleanly();
}

TEST_F(PrintWindowTest, PreviewShowsThePortraitPageOfTheActiveWindow)
{
    auto& w = startWith({"first.xbm"});
    OnPrintDialog([](frmPrint& d) {
        d.ImnDrawWidth->setValue(3);
        d.optHorizontal->setValue(true); // the preview is portrait whatever the direction
        testinput::click(d.cmdPreview);
    });
    QImage page;
    dialogs.onDialog([&](QDialog& shown) {
        auto& preview = dynamic_cast<frmPreView&>(shown);
        EXPECT_EQ(preview.windowTitle(), "PreView");
        EXPECT_EQ(w.PreViewPb(), store::BoolTrue);
        EXPECT_EQ(w.DotStep(), 1);
        page = preview.picPage->image();
        testinput::click(preview.cmdOK);
    });
    w.PrintGraph(0);
    ASSERT_EQ(dialogs.dialogs().size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u) << "the Open's only";
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(w.PrnDrawWidth(), 3);
    ExpectEndedCleanly();

    // The plot's frame is black at its left edge (x 1800 twips) and its peak rises inside it.
    ASSERT_EQ(page.size(), QSize(674, 681));
    auto darkInColumn = [&](int x, int fromY, int toY) {
        int dark = 0;
        for (int y = fromY; y < toY; ++y)
            dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(darkInColumn(1800 / 15, 90, 340), 200) << "the frame's left edge";
    EXPECT_EQ(darkInColumn(8800 / 15 + 5, 90, 340), 0) << "nothing right of the preview's 7000-twips plot";
}

// "Vertical" prints the portrait page, "Horizontal" the landscape one.
class PdfPrintWindowTest : public PrintWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(PdfPrintWindowTest, PrintsToAPdfFileNamedAfterTheActiveGraph)
{
    const bool vertical = GetParam();
    auto& w = startWith({"first.xbm", "second.xbm"});
    OnPrintDialog([&](frmPrint& d) {
        (vertical ? d.optVertical : d.optHorizontal)->setValue(true);
        testinput::click(d.cmdOK);
    });
    const QString pdf = QString::fromStdString(folder("out")) + QStringLiteral("/page.pdf");
    dialogs.chooseFiles({pdf});
    w.PrintGraph(1);

    ASSERT_EQ(dialogs.fileDialogs().size(), 2u); // the Open, then the PDF
    const auto& asked = dialogs.fileDialogs()[1];
    EXPECT_TRUE(asked.save);
    ASSERT_EQ(store::GrpList[w.GraphNo()].Name, "second.xbm");
    EXPECT_EQ(asked.fileName, QString::fromStdString(folder("data")) + QStringLiteral("/second.pdf"));
    EXPECT_TRUE(dialogs.boxes().empty()) << boxTexts(dialogs).join(QLatin1Char('|')).toStdString();
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QStringList size = pages[0].split(QLatin1Char('x'));
    EXPECT_EQ(size[0].toInt() > size[1].toInt(), !vertical) << pages[0].toStdString();
    ExpectEndedCleanly();
}

INSTANTIATE_TEST_SUITE_P(Directions, PdfPrintWindowTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

// With a.xbm and b.xbm open and b active, the print button proposes b's name beside b's file. A PDF that is
// there is replaced only after a Yes: a No keeps it byte for byte and shows the dialog again with its name.
TEST_F(PrintWindowTest, APdfPrintProposesTheActiveGraphAndAsksBeforeReplacing)
{
    auto& w = startWith({"a.xbm", "b.xbm"});
    ASSERT_EQ(store::GrpList[w.GraphNo()].Name, "b.xbm");
    const QString data = QString::fromStdString(folder("data"));
    const QString older = data + QStringLiteral("/older.pdf");
    const QByteArray olderBytes = "%PDF-1.4\n% the print of another spectrum\n%%EOF\n";
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(olderBytes);
    }
    auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    auto print = [&] {
        OnPrintDialog([](frmPrint& d) { testinput::click(d.cmdOK); });
        pressKey(w, "tlbrFile", "Printer");
    };
    const size_t opens = dialogs.fileDialogs().size();

    // No: the dialog again, where a cancel prints nothing.
    dialogs.chooseFiles({older}).answer(platform::MsgAnswer::No).cancelFileDialog();
    print();
    ASSERT_EQ(dialogs.fileDialogs().size(), opens + 2);
    EXPECT_EQ(dialogs.fileDialogs()[opens].fileName, data + QStringLiteral("/b.pdf"));
    EXPECT_EQ(dialogs.fileDialogs()[opens + 1].fileName, older);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    expectReplaceQuestion(dialogs.boxes()[0], "File already exist. Replace?(pdf)");
    EXPECT_EQ(contents(older), olderBytes);
    ExpectEndedCleanly();

    // No, then a new name: printed there, one question only.
    const QString fresh = data + QStringLiteral("/fresh.pdf");
    dialogs.chooseFiles({older}).answer(platform::MsgAnswer::No).chooseFiles({fresh});
    print();
    EXPECT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(PdfPages(fresh).size(), 1);
    EXPECT_EQ(contents(older), olderBytes);

    // Yes replaces it.
    dialogs.chooseFiles({older}).answer(platform::MsgAnswer::Yes);
    print();
    EXPECT_EQ(boxTexts(dialogs), QStringList(3, QStringLiteral("File already exist. Replace?(pdf)")));
    EXPECT_EQ(PdfPages(older).size(), 1);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u);
    ExpectEndedCleanly();
}

// A print into a PDF file is as safe as a save: whole, or one message and the older file kept.
TEST_F(PrintWindowTest, APrintIntoAPdfFileThatFailsKeepsTheOlderFile)
{
    auto& w = startWith({"first.xbm"});
    testsupport::expectPdfPrintIsSafe(folder("faults"), [&](ScriptedDialogs& script) {
        script.onDialog([](QDialog& shown) { testinput::click(dynamic_cast<frmPrint&>(shown).cmdOK); });
        pressKey(w, "tlbrFile", "Printer");
    });
    ExpectEndedCleanly();
}

TEST_F(PrintWindowTest, AFailingPrintLeavesTheProgramAsBeforeWithAMessage)
{
    auto& w = startWith({"first.xbm"});
    const std::array<int16_t, 2> viewBefore{store::DrawWins[0].XStart, store::DrawWins[0].XEnd};

    // A PDF in a folder that does not exist cannot be written.
    OnPrintDialog([](frmPrint& d) { testinput::click(d.cmdOK); });
    const QString missing = QString::fromStdString(folder("data")) + QStringLiteral("/no such folder/page.pdf");
    dialogs.chooseFiles({missing});
    w.PrintGraph(0);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("Print Error\nThe file could not be written: ") + missing);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(store::DrawWins[0].XStart, viewBefore[0]);
    EXPECT_EQ(store::DrawWins[0].XEnd, viewBefore[1]);
    EXPECT_EQ(store::DrawWins[0].PicWin, &w.windows().picGraph[0]->target());
    EXPECT_EQ(store::DrawPrinting, store::BoolFalse);
    ExpectEndedCleanly();

    // Cancelling the file name prints nothing and says nothing.
    OnPrintDialog([](frmPrint& d) { testinput::click(d.cmdOK); });
    dialogs.cancelFileDialog();
    w.PrintGraph(0);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
    ExpectEndedCleanly();

    // A graph number outside the list is reported before any dialog.
    const size_t shown = dialogs.dialogs().size();
    w.PrintGraph(10);
    EXPECT_EQ(dialogs.dialogs().size(), shown);
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[1].text, "Print Error\nThere is no graph 11.");
    ExpectEndedCleanly();
}

} // namespace
