#include "MainWindowFixture.h"

#include "files/FileIo.h"
#include "lattice/frmPeakCal.h"
#include "platform/ComboBox.h"
#include "platform/UserInput.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/Toolbar.h"
#include "store/DrawSpectOverlay.h"
#include "store/Units.h"
#include "store/frmLog.h"

#include <QAction>
#include <QLabel>
#include <QPalette>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using namespace store;
using namespace testwin;
using platform::MsgAnswer;

class StartUpWindowTest : public MainWindowTest {};
class ExitWindowTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        if (lattice::frmPeakCal* peakCal = lattice::frmPeakCal::Instance())
            peakCal->close(); // left open by a failed check
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(StartUpWindowTest, FirstStartWithoutFilesOpensAnEmptyWindow)
{
    auto& w = start();
    EXPECT_TRUE(dialogs.boxes().empty()) << boxTexts(dialogs).join('|').toStdString();
    EXPECT_EQ(GrpCount, 0);
    for (int16_t used : DataSlotUsed)
        EXPECT_EQ(used, BoolFalse);
    EXPECT_EQ(mainwin::MaxChNum, 4096);
    EXPECT_EQ(GrpSpect[0].ChCount, 4096);
    EXPECT_EQ(w.intWinNo(), 0);
    EXPECT_EQ(w.selectors().intGraphNo(), 0);
    EXPECT_EQ(w.windows().chkFilePile[0]->value(), 1);
    EXPECT_EQ(w.windows().chkFilePile[1]->value(), 0);
    EXPECT_EQ(w.windows().fraGraph[0]->borderStyle(), 1);
    EXPECT_EQ(w.windows().fraGraph[1]->borderStyle(), 0);
    EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- ");
    EXPECT_EQ(w.graphs().mnuCloseGraph->text(), "Close Graph()");
    EXPECT_FALSE(w.graphs().mnuRoiEnd->isEnabled());
    EXPECT_EQ(w.cursor().inumCursorCh->value(), 0);

    const int16_t units[] = {0, 1, 3, 5, 6};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(w.cursor().lblDispUnit[i]->text().toStdString(), GetUnitSymbol(units[i]));

    QStringList items;
    for (int i = 1; i <= 10; ++i)
        items << QString::number(i) + ' ';
    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[0]), items);
    EXPECT_EQ(comboItems(*w.selectors().cboGrphSel[1]), items);
    EXPECT_EQ(w.selectors().cboGrphSel[0]->listIndex(), 0);
    EXPECT_EQ(w.selectors().cboGrphSel[1]->listIndex(), 1);
    for (int16_t i = 0; i < w.selectors().chkGrp.count(); ++i)
        EXPECT_FALSE(w.selectors().chkGrp[i]->isVisibleTo(&w)) << i;

    // The automatic Y scale of the empty slot 0: a linear full scale of 10.
    EXPECT_EQ(w.scales().ckbVtAuto->value(), 1);
    EXPECT_EQ(w.scales().itxtScaleY->text(), "10");
    EXPECT_EQ(w.scales().lngYFull(0), 10);
    EXPECT_EQ(w.scales().lngYFull(1), 7);

    EXPECT_EQ(UseFileCal, 0);
    EXPECT_TRUE(w.calibration().optEGC[0]->value());
    EXPECT_EQ(w.calibration().lblEGC[0]->text(), "0.000000Ch^2+0.000000Ch+0.000000");
    EXPECT_EQ(w.calibration().lblEGC[1]->text(), QString(31, '-'));
    EXPECT_EQ(EACPS, DefaultEACPS);
    EXPECT_EQ(JudgeRange, DefaultJudgeRange);
    EXPECT_EQ(DrawOverlays[0].CsrType, 1);
    EXPECT_EQ(DrawOverlays[1].CsrType, 1);
    EXPECT_TRUE(frmLog::IsLoaded());
    EXPECT_EQ(&store::mainForm(), static_cast<store::MainForm*>(&w));
    EXPECT_EQ(DrawWins[0].PicWin, &w.windows().picGraph[0]->target());
}

TEST_F(StartUpWindowTest, LaterStartReadsParameterAndSettingsFiles)
{
    MeasureCondition defCal;
    defCal.EneCalA = 0.5;
    defCal.EneCalB = 0.01;
    defCal.EneCalC = -0.000002;
    defCal.TwoTheta = 5.5;
    files::SysParaRec para = files::SysParaDefaults();
    para.ColorTbl[files::ColorWinBack0] = platform::rgb(0, 0, 64);
    para.ColorTbl[files::ColorFrameBack0] = platform::rgb(10, 20, 30);
    EACPS = 0.25;
    JudgeRange = 0.05;
    writeSettingsFiles(defCal, para, 3);
    EACPS = JudgeRange = 0;

    auto& w = start();
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(DefCal.EneCalB, 0.01);
    EXPECT_EQ(GrpInfo[0].EneCalA, 0.5) << "the default calibration goes into slot 0";
    EXPECT_EQ(GrpInfo[0].TwoTheta, 5.5);
    EXPECT_EQ(w.calibration().lblEGC[0]->text(), "-0.000002Ch^2+0.010000Ch+0.500000");
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "5.500000");
    EXPECT_EQ(w.graphs().cdgFileSelect.filterIndex, 3);
    EXPECT_EQ(EACPS, 0.25);
    EXPECT_EQ(JudgeRange, 0.05);
    EXPECT_EQ(w.windows().picGraph[0]->target().backColor(), platform::rgb(0, 0, 64));
    EXPECT_EQ(w.windows().picScaleY[0]->target().backColor(), platform::rgb(10, 20, 30));
}

// A parameter file that cannot be read gives the settings of a first start, says so once, and the exit saves
// those, so that the next start reads them without a message; never the zero fit settings that would stop
// every automatic fit from then on.
TEST_F(StartUpWindowTest, UnreadableParameterFileStartsFromTheDefaultsAndTheNextStartKeepsThem)
{
    const std::string path = platform::programFile(files::SysParaFileName);
    files::SysParaRec other = files::SysParaDefaults();
    other.FitSetting.BackInterval = 33;
    ASSERT_EQ(files::SysParaSave(path, DefCal, other), files::FileDone);
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll();
    const std::pair<const char*, QByteArray> cases[] = {
        {"garbage", QByteArray(whole.size(), '\xA5')}, {"empty", {}}, {"half", whole.left(whole.size() / 2)}};
    for (const auto& [what, bytes] : cases) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        files::SysPara = files::SysParaRec{};

        ScriptedDialogs first;
        auto& w = start();
        EXPECT_EQ(boxTexts(first), QStringList{"Para File Read (Open Error)\nThe default settings are used."}) << what;
        EXPECT_TRUE(files::SysPara == files::SysParaDefaults()) << what;
        EXPECT_EQ(w.windowTitle(), "Zetrik (Data Analyze) --- ");
        window->ExitProc();
        window.reset();

        files::SysPara = files::SysParaRec{};
        ScriptedDialogs next;
        start();
        EXPECT_TRUE(next.boxes().empty()) << what << ": " << boxTexts(next).join('|').toStdString();
        EXPECT_TRUE(files::SysPara == files::SysParaDefaults()) << what;
        EXPECT_EQ(files::SysPara.FitSetting.BackInterval, 20) << what;
        window.reset();
    }
}

// At the designed size every toolbar shows all of its keys as pictures, none behind an overflow arrow, and
// three of them their captions before the keys.
TEST_F(StartUpWindowTest, EveryToolbarKeyAndCaptionIsVisibleAtTheDesignedSize)
{
    auto& w = start();
    testinput::showActive(w);
    const std::pair<const char*, QString> bars[] = {{"tlbrFile", "FILE"},          {"tlbrEnergy", {}},
                                                    {"tlbrCalc", "CALCULATION"},   {"tlbrDisplay", {}},
                                                    {"tlbrOperation", {}},         {"tlbrRoiPeak", "PEAK OPERATION"}};
    for (const auto& [name, caption] : bars) {
        SCOPED_TRACE(name);
        const platform::Toolbar* bar = w.commands().toolbar(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        QList<QAction*> keys = bar->actions();
        if (caption.isEmpty()) {
            EXPECT_EQ(bar->label(), nullptr);
        } else {
            const QLabel* label = bar->label();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), caption);
            EXPECT_TRUE(label->isVisible());
            EXPECT_TRUE(bar->rect().contains(label->geometry()));
            EXPECT_GE(label->width(), label->sizeHint().width()) << "the whole caption";
            EXPECT_EQ(bar->widgetForAction(keys.takeFirst()), label) << "the caption comes first";
            EXPECT_LT(label->geometry().right(), bar->widgetForAction(keys.front())->geometry().left());
        }
        for (QAction* action : keys) {
            const QString key = action->data().toString();
            EXPECT_FALSE(action->icon().isNull()) << key.toStdString();
            QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr) << key.toStdString();
            EXPECT_TRUE(button->isVisible()) << key.toStdString();
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << key.toStdString();
        }
        const auto* overflow = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(overflow == nullptr || !overflow->isVisible());
    }
}

TEST_F(StartUpWindowTest, DisabledButtonsAndBoxesKeepLegibleCaptions)
{
    // On the grey face colour Qt's own disabled text would all but vanish.
    auto& w = start();
    w.modes().chkWinStyle->setEnabled(false);
    w.tlbOperationInit(); // "ManFit" disabled
    QWidget* manFit = w.graphs().tlbrOperation->widgetForAction(w.graphs().tlbrOperation->button(QStringLiteral("ManFit")));
    ASSERT_NE(manFit, nullptr);
    ASSERT_FALSE(manFit->isEnabled());
    const std::pair<QWidget*, QPalette::ColorRole> captions[] = {{w.modes().chkWinStyle, QPalette::WindowText},
                                                                 {manFit, QPalette::ButtonText}};
    for (const auto& [control, role] : captions) {
        const QPalette& palette = control->palette();
        const int text = palette.color(QPalette::Disabled, role).lightness();
        const int face = palette.color(QPalette::Disabled, QPalette::Window).lightness();
        EXPECT_GE(std::abs(face - text), 48) << control->objectName().toStdString();
    }
}

TEST_F(ExitWindowTest, ExitWritesBothFilesAndEndsTheProcess)
{
    auto& w = start();
    DefCal.TwoTheta = 7.25;
    w.graphs().cdgFileSelect.filterIndex = 4;
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(processEnds, 1);
    EXPECT_FALSE(frmLog::IsLoaded());

    MeasureCondition read;
    files::SysParaRec para;
    ASSERT_EQ(files::SysParaLoad(platform::programFile(files::SysParaFileName), read, para), files::FileDone);
    EXPECT_EQ(read.TwoTheta, 7.25);
    int16_t filterIndex = 0;
    files::IniFileLoad(platform::programFile(files::IniFileName), filterIndex);
    EXPECT_EQ(filterIndex, 4);
}

TEST_F(ExitWindowTest, ExitWithTheLatticeWindowOpenSavesTheTwoThetaItHadBefore)
{
    start();
    DefCal.TwoTheta = 7.25;
    lattice::OpenPeakCal();
    lattice::frmPeakCal* lattice = lattice::frmPeakCal::Instance();
    ASSERT_NE(lattice, nullptr);
    lattice->txt2Theta->setText("9.5");
    bool cancel = false;
    lattice->txt2Theta_Validate(cancel);
    ASSERT_EQ(DefCal.TwoTheta, 9.5);

    dialogs.chooseFiles({QString::fromStdString(platform::programFile("run_Result.csv"))});
    window->ExitProc();
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u) << "the window's copy of its log";
    EXPECT_EQ(processEnds, 1);
    MeasureCondition read;
    files::SysParaRec para;
    ASSERT_EQ(files::SysParaLoad(platform::programFile(files::SysParaFileName), read, para), files::FileDone);
    EXPECT_EQ(read.TwoTheta, 7.25);
}

// Gold's first five reflections as peaks of the graph on slot, where its own calibration and 2θ put them.
void GoldPeaks(int16_t slot)
{
    constexpr double A = 4.0786;
    const int hkl[][3] = {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}, {2, 2, 2}};
    const MeasHeader& header = GrpInfo[slot];
    ASSERT_EQ(header.EneCalC, 0);
    PkBlock& peaks = PkTable[slot];
    for (const auto& r : hkl) {
        const double d = A / std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
        const double keV = 12.3981 / (2 * d * std::sin(header.TwoTheta / 2 * M_PI / 180));
        PkRec& peak = peaks.PkRec[static_cast<size_t>(peaks.PkCount++)];
        peak.PosCh = (keV - header.EneCalA) / header.EneCalB - 1; // the calibration takes channels from 1
        peak.Height = 1000;
        peak.HalfWidth = 3;
    }
}

std::string FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

TEST_F(ExitWindowTest, ExitWithALatticeResultOffersItsCopyFirstAndCancelKeepsTheProgram)
{
    auto& w = startWith({"gold.xbm"});
    ASSERT_NE(UseFileCal, 0) << "the graph's own calibration at start";
    GoldPeaks(GrpList[0].DataNo);
    pressKey(w, "tlbrOperation", "hkl");
    lattice::frmPeakCal* peakCal = lattice::frmPeakCal::Instance();
    ASSERT_NE(peakCal, nullptr);
    testinput::showActive(*peakCal);
    platform::ComboBox* crystals = peakCal->cmbElement;
    const int gold = crystals->findText(QStringLiteral("Au gold"));
    crystals->setFocus();
    for (int step = 0; step < crystals->count() && crystals->currentIndex() != gold; ++step)
        testinput::key(crystals, crystals->currentIndex() < gold ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(crystals->currentText(), "Au gold");
    testinput::click(peakCal->cmdCal);
    ASSERT_NE(peakCal->txtPressure->text(), "") << boxTexts(dialogs).join('|').toStdString();
    const std::string log = platform::programFile("crystalfit.csv");

    // Cancel in the copy's dialog: nothing ends, the window and its run stay.
    const size_t asked = dialogs.fileDialogs().size(); // the spectrum's opening
    dialogs.cancelFileDialog();
    w.graphs().mnuExit->trigger();
    ASSERT_EQ(dialogs.fileDialogs().size(), asked + 1);
    EXPECT_EQ(dialogs.fileDialogs().back().fileName, "gold_Result.csv");
    EXPECT_TRUE(dialogs.fileDialogs().back().save);
    EXPECT_EQ(processEnds, 0);
    EXPECT_EQ(lattice::frmPeakCal::Instance(), peakCal);
    EXPECT_TRUE(peakCal->isVisible());
    EXPECT_EQ(FileBytes(log).find("LatticeFitting Log Ende"), std::string::npos);
    EXPECT_FALSE(files::FileExists(platform::programFile(files::SysParaFileName)));

    // A place chosen: the copy holds the run, and the exit goes on.
    const std::string copy = folder("results") + "/gold_Result.csv";
    dialogs.chooseFiles({QString::fromStdString(copy)});
    w.graphs().mnuExit->trigger();
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(lattice::frmPeakCal::Instance(), nullptr);
    const std::string copied = FileBytes(copy);
    EXPECT_EQ(copied, FileBytes(log));
    EXPECT_NE(copied.find("Caluclate Result"), std::string::npos);
    EXPECT_NE(copied.find("LatticeFitting Log Ende"), std::string::npos);
    EXPECT_TRUE(files::FileExists(platform::programFile(files::SysParaFileName)));
}

TEST_F(ExitWindowTest, ClosingTheWindowRunsTheExitAndNeverClosesItself)
{
    auto& w = start();
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(processEnds, 1);
    EXPECT_TRUE(files::FileExists(platform::programFile(files::IniFileName)));
}

TEST_F(ExitWindowTest, UnsavedGraphsAreAskedAboutInOrderAndNoKeepsTheProgramRunning)
{
    start();
    GrpList[1].State = 2;
    GrpList[4].State = 2;
    dialogs.answer(MsgAnswer::No);
    window->ExitProc();
    ASSERT_EQ(dialogs.boxes().size(), 1u) << "no question after the first No";
    const auto& box = dialogs.boxes()[0];
    EXPECT_EQ(box.text, "File No Save.  Grp=2 (Do you Cansel?)");
    EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(processEnds, 0);
    EXPECT_FALSE(files::FileExists(platform::programFile(files::SysParaFileName)));
    EXPECT_TRUE(frmLog::IsLoaded());

    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Yes);
    window->ExitProc();
    EXPECT_EQ(boxTexts(dialogs).last(), "File No Save.  Grp=5 (Do you Cansel?)");
    EXPECT_EQ(processEnds, 1);
    EXPECT_TRUE(files::FileExists(platform::programFile(files::SysParaFileName)));
}

} // namespace
