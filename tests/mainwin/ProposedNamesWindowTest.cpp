// The names the program proposes for what it writes of a graph, through the running windows: File > Save,
// the peak report's "Save as..", the PDF print and the lattice result's copy. Each names the spectrum the
// graph stands for, whole but for a read format's extension, and a derived graph the spectrum it was made from.
#include "MainWindowFixture.h"

#include "lattice/frmPeakCal.h"
#include "mainwin/frmPrint.h"
#include "peaks/frmPeakReport.h"
#include "platform/Buttons.h"
#include "platform/PrinterTarget.h"

#include <QApplication>
#include <QFileInfo>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace store;
using testwin::pressKey;

// Two Gauss peaks (half width 6) at channels 1000 and 1400 on 20 counts, which the automatic fit finds.
std::string writePeaks(const std::string& fileName)
{
    return testwin::writeShapedSpectrum(fileName, [](int ch) {
        double mean = 20;
        for (const auto& [centre, height] : {std::pair{1000.0, 1200.0}, std::pair{1400.0, 900.0}}) {
            const double u = (ch - centre) / 6.0;
            mean += height * std::exp(-std::log(2.0) * u * u);
        }
        return mean;
    });
}

class ProposedNamesWindowTest : public testwin::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (platform::PrinterTarget::PrinterSetUp())
            GTEST_SKIP() << "a printer is set up: printouts would go to it";
    }
    void TearDown() override { peaks::frmPeakReport::Unload(); }

    // What each command proposes for the active graph, every dialog cancelled: File > Save, the report's
    // "Save as.." and Print (the PDF's file name), the print key's PDF (file name) and the lattice copy.
    struct Proposals {
        QString save, report, reportPdf, pdf, latticeCopy;
    };

    Proposals ProposalsOfActiveGraph()
    {
        mainwin::frmKorvane& w = *window;
        Proposals p;
        p.save = CancelledProposal([&] { w.graphs().mnuSave->trigger(); });

        pressKey(w, "tlbrRoiPeak", "Report");
        peaks::frmPeakReport& report = peaks::frmPeakReport::Default();
        testinput::showActive(report);
        p.report = CancelledProposal([&] { testinput::click(report.cmdSave); });
        p.reportPdf = QFileInfo(CancelledProposal([&] { testinput::click(report.cmdPrint); })).fileName();
        testinput::click(report.cmdRepEnd);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        testinput::showActive(w);
        dialogs.onDialog([](QDialog& d) { testinput::click(dynamic_cast<mainwin::frmPrint&>(d).cmdOK); });
        p.pdf = QFileInfo(CancelledProposal([&] { pressKey(w, "tlbrFile", "Printer"); })).fileName();

        pressKey(w, "tlbrOperation", "hkl");
        lattice::frmPeakCal* lattice = lattice::frmPeakCal::Instance();
        EXPECT_NE(lattice, nullptr);
        if (lattice != nullptr) {
            testinput::showActive(*lattice);
            p.latticeCopy = CancelledProposal([&] { testinput::click(lattice->cmdExit); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(lattice::frmPeakCal::Instance(), nullptr);
        testinput::showActive(w);
        return p;
    }

    // The name the file dialog that command shows proposes; the dialog is cancelled.
    template <class Command>
    QString CancelledProposal(Command command)
    {
        const size_t shown = dialogs.fileDialogs().size();
        dialogs.cancelFileDialog();
        command();
        EXPECT_EQ(dialogs.fileDialogs().size(), shown + 1);
        return dialogs.fileDialogs().size() > shown ? dialogs.fileDialogs().back().fileName : QString();
    }

    // Every proposal for the active graph, of kind code kind, made after the spectrum named by stem.
    void ExpectProposalsAfter(const std::string& stem, const std::string& kind)
    {
        SCOPED_TRACE(GrpList[window->GraphNo()].Name + " after " + stem);
        const Proposals p = ProposalsOfActiveGraph();
        EXPECT_EQ(p.save.toStdString(), stem + "_" + kind);
        EXPECT_EQ(p.report.toStdString(), stem + "_FitParam.csv");
        EXPECT_EQ(p.reportPdf.toStdString(), stem + ".pdf");
        EXPECT_EQ(p.pdf.toStdString(), stem + ".pdf");
        EXPECT_EQ(p.latticeCopy.toStdString(), stem + "_Result.csv");
    }

    void Pick(const std::string& name)
    {
        for (int16_t g = 0; g < GrpCount; ++g) {
            if (GrpList[g].Name == name) {
                testinput::pick(window->selectors().cboGrphSel[0], g);
                ASSERT_EQ(window->GraphNo(), g);
                return;
            }
        }
        FAIL() << name << " is not listed";
    }

    // The toolbar's AutoFit on the active graph, with the default fit settings: smoothing, background, fit.
    void AutoFit()
    {
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
        pressKey(*window, "tlbrOperation", "AutoFit");
        ASSERT_EQ(testwin::boxTexts(dialogs), QStringList());
        std::vector<std::string> names;
        for (int16_t g = 0; g < GrpCount; ++g)
            names.push_back(GrpList[g].Name);
        ASSERT_EQ(names.front(), "Fit");
    }
};

// Two runs numbered the common way, each active in turn: every proposal keeps the number that tells them apart.
TEST_F(ProposedNamesWindowTest, NumberedRunsAreProposedUnderTheirOwnNumbers)
{
    const std::vector<std::pair<std::string, std::string>> namings[] = {
        {{"run.001.xbm", "run.001"}, {"run.002.xbm", "run.002"}},
        {{"run.001", "run.001"}, {"run.002", "run.002"}},
        {{"RUN.001.XBM", "RUN.001"}, {"RUN.002.XBM", "RUN.002"}},
    };
    start();
    for (const auto& runs : namings) {
        open(testwin::qpaths({testwin::writeSpectrum(runs[0].first), testwin::writeSpectrum(runs[1].first)}));
        for (const auto& [file, stem] : runs) {
            Pick(file);
            ExpectProposalsAfter(stem, "RAW");
        }
    }
}

// With a and b open and the automatic fit run on b, every graph made from b is proposed under b's name.
TEST_F(ProposedNamesWindowTest, GraphsMadeFromTheSecondSpectrumAreProposedUnderItsName)
{
    const std::string a = writePeaks("a.xbm");
    const std::string b = writePeaks("b.xbm");
    start();
    open(testwin::qpaths({a, b}));
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(GrpList[window->GraphNo()].Name, "b.xbm");
    AutoFit();

    const std::pair<std::string, std::string> graphs[] = {
        {"Fit", "FIT"}, {"Smooth", "SMT"}, {"BackGraund", "BAK"}, {"BackRemv", "RMD"}, {"b.xbm", "RAW"}};
    for (const auto& [name, kind] : graphs) {
        Pick(name);
        ExpectProposalsAfter("b", kind);
    }
    Pick("a.xbm");
    ExpectProposalsAfter("a", "RAW");

    // A peak of a fitted renews the "Fit" graph in its place: it is a's from then on.
    testwin::markWithTheMouse(*window, 900, 1100);
    pressKey(*window, "tlbrRoiPeak", "Fit");
    ASSERT_EQ(GrpList[0].Name, "Fit");
    ASSERT_EQ(PkTable[GrpList[0].DataNo].PkCount, 1) << "a's one peak, no longer b's two";
    Pick("Fit");
    ExpectProposalsAfter("a", "FIT");
}

// One spectrum alone: its graphs are proposed as they always were.
TEST_F(ProposedNamesWindowTest, ASingleSpectrumsGraphsAreProposedUnderItsName)
{
    start();
    open(testwin::qpaths({writePeaks("a.xbm")}));
    ExpectProposalsAfter("a", "RAW");
    AutoFit();
    for (const auto& [name, kind] : {std::pair<std::string, std::string>{"Fit", "FIT"}, {"Smooth", "SMT"}}) {
        Pick(name);
        ExpectProposalsAfter("a", kind);
    }
}

} // namespace
