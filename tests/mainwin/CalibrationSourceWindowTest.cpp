// The calibration source of the main window as the user leaves it: "Default" chosen stays chosen while
// graphs are hidden, arranged, viewed and derived; the readouts follow every change of the source at once;
// the parameter dialog's O K shows the new default line; the "This File" line follows the graph picked; both
// formula lines show their whole text.
#include "MainWindowFixture.h"

#include "mainwin/frmDispPara.h"
#include "mainwin/frmSelGraph.h"
#include "platform/NumberBox.h"
#include "platform/SpreadGrid.h"
#include "store/Numeric.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTableWidget>

namespace {

using namespace store;
using namespace testwin;

// The files' own calibration (the fixture's spectra) and the default one, E = A + B x at the shown channel x.
constexpr double FileA = 0.1;
constexpr double FileB = 0.03;
constexpr double DefaultA = 0.5;
constexpr double DefaultB = 0.01;

class CalibrationSourceWindowTest : public MainWindowTest {
protected:
    mainwin::frmKorvane& startShown(std::initializer_list<std::string> names)
    {
        auto& w = startWith(names);
        w.show();
        QApplication::processEvents();
        DefCal.EneCalA = DefaultA;
        DefCal.EneCalB = DefaultB;
        w.spnCursor_SpinUpDown("1000"); // the spectra's peak
        return w;
    }

    void chooseDefault() { testinput::click(window->calibration().optEGC[0]); }

    double keV() const { return window->cursor().inumCursorDisp[1]->value(); }
    double EnergyAtCursor(double A, double B) const { return A + B * (window->cursor().CursorCh() + 1); }

    // "Default" still chosen and the readouts on its energies.
    void expectDefault(const char* step) const
    {
        EXPECT_TRUE(window->calibration().optEGC[0]->value()) << step;
        EXPECT_EQ(UseFileCal, 0) << step;
        EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(DefaultA, DefaultB)) << step;
    }
};

// Row row's check cell of the graph-selection list, clicked where the mouse finds it.
void clickDispCell(const platform::SpreadGrid& grid, int row)
{
    QTableWidget* table = grid.table();
    const QRect cell = table->visualItemRect(table->item(row - 1, mainwin::SelColDisp - 1));
    testinput::click(table->viewport(), cell.center());
}

TEST_F(CalibrationSourceWindowTest, HidingArrangingAndViewingGraphsKeepTheDefaultTheUserChose)
{
    auto& w = startShown({"a.xbm", "b.xbm"});
    ASSERT_EQ(UseFileCal, 1) << "reading a file chooses its own calibration";
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(FileA, FileB));
    chooseDefault();
    expectDefault("Default chosen: the readouts follow at once, the cursor unmoved");

    clickBox(w.selectors().chkGrp[1]); // b hidden by its box
    ASSERT_EQ(GrpList[1].Visible, BoolFalse);
    expectDefault("a graph hidden by its box");
    // The user's own tick that shows a graph still chooses the graph's calibration.
    clickBox(w.selectors().chkGrp[1]);
    ASSERT_EQ(GrpList[1].Visible, BoolTrue);
    EXPECT_TRUE(w.calibration().optEGC[1]->value());
    EXPECT_EQ(UseFileCal, 1);
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(FileA, FileB)) << "the readouts follow at once";
    chooseDefault();

    testinput::click(w.commands().cmdMnSelGrp);
    clickDispCell(*w.selGraph().sprGraphSel, 1); // a hidden by its Disp box
    ASSERT_EQ(GrpList[0].Visible, BoolFalse);
    expectDefault("a graph hidden by its Disp box");
    clickDispCell(*w.selGraph().sprGraphSel, 1); // shown again by the user's tick: its own calibration
    ASSERT_EQ(GrpList[0].Visible, BoolTrue);
    EXPECT_TRUE(w.calibration().optEGC[1]->value());
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(FileA, FileB));
    chooseDefault();

    clickBox(w.modes().chkWinStyle);
    ASSERT_EQ(w.modes().chkWinStyle->value(), 1);
    expectDefault("Pile Up");
    clickBox(w.modes().chkWinStyle);
    expectDefault("Line Up");
    testinput::click(w.modes().ckbExpand);
    ASSERT_TRUE(w.Expanded());
    expectDefault("Expand");
    testinput::click(w.modes().ckbExpand);
    expectDefault("Expand off");
}

TEST_F(CalibrationSourceWindowTest, TheGraphsAutoFitDerivesKeepTheDefault)
{
    auto& w = startShown({"a.xbm"});
    chooseDefault();
    testinput::click(w.commands().cmdAutoFit);
    ASSERT_GT(GrpCount, 1) << "the derived graphs are listed";
    expectDefault("AutoFit");
}

TEST_F(CalibrationSourceWindowTest, TheParameterDialogsOkShowsTheNewDefaultLineAndLeavesTheSource)
{
    auto& w = startShown({"a.xbm"});
    const auto setDefaults = [this](double A, double B, double twoTheta, bool ok) {
        dialogs.onDialog([=](QDialog& dialog) {
            auto& d = static_cast<mainwin::frmDispPara&>(dialog);
            d.ImConst[0]->setValue(A);
            d.ImConst[1]->setValue(B);
            d.imnAngle->setValue(twoTheta);
            testinput::click(ok ? d.cmdOK : d.cmdCancel);
        });
        testinput::click(window->commands().Command1); // "Parameter"
    };

    // "This File" in use: the default line changes, the source and the readouts do not.
    setDefaults(0.7, 0.02, 12.5, true);
    EXPECT_TRUE(w.calibration().lblEGC[0]->text().endsWith("Ch^2+0.020000Ch+0.700000"));
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "12.500000");
    EXPECT_TRUE(w.calibration().optEGC[1]->value());
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(FileA, FileB));

    // "Default" in use: the readouts take the new default calibration at once.
    chooseDefault();
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(0.7, 0.02));
    setDefaults(0.25, 0.04, 7.5, true);
    EXPECT_TRUE(w.calibration().lblEGC[0]->text().endsWith("Ch^2+0.040000Ch+0.250000"));
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "7.500000");
    EXPECT_TRUE(w.calibration().optEGC[0]->value());
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(0.25, 0.04));

    setDefaults(0.9, 0.05, 9, false); // Cancel
    EXPECT_TRUE(w.calibration().lblEGC[0]->text().endsWith("Ch^2+0.040000Ch+0.250000"));
    EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "7.500000");
    EXPECT_DOUBLE_EQ(keV(), EnergyAtCursor(0.25, 0.04));
}

// Picking another graph in the window's list rewrites the "This File" line and its 2θ box with that graph's own
// record, under either source, and leaves the source as the user chose it; the readouts follow the source.
TEST_F(CalibrationSourceWindowTest, PickingAnotherGraphShowsItsOwnLineAndKeepsTheSource)
{
    SpectrumSpec steep;
    steep.calA = 0.25;
    steep.calB = 0.05;
    steep.twoTheta = 6.5;
    const std::string flatPath = writeSpectrum("flat.xbm");
    const std::string steepPath = writeSpectrum("steep.xbm", steep);
    auto& w = start();
    testinput::showActive(w);
    open(qpaths({flatPath, steepPath}));
    DefCal.EneCalA = DefaultA;
    DefCal.EneCalB = DefaultB;
    w.spnCursor_SpinUpDown("1000");
    const struct {
        int entry;
        const char* formula;
        const char* twoTheta;
        double A, B;
    } graphs[] = {{0, "0.000000Ch^2+0.030000Ch+0.100000", "5.00000", FileA, FileB},
                  {1, "0.000000Ch^2+0.050000Ch+0.250000", "6.50000", 0.25, 0.05}};
    for (const int source : {1, 0}) {
        testinput::click(w.calibration().optEGC[source]);
        for (const auto& g : graphs) {
            SCOPED_TRACE(testing::Message() << "source " << source << ", entry " << g.entry);
            testinput::pick(w.selectors().cboGrphSel[0], g.entry);
            ASSERT_EQ(w.GraphNo(), g.entry);
            EXPECT_EQ(w.calibration().lblEGC[1]->text(), QString::fromLatin1(g.formula));
            EXPECT_EQ(w.calibration().txt2Theta[1]->text(), QString::fromLatin1(g.twoTheta));
            EXPECT_TRUE(w.calibration().optEGC[source]->value());
            EXPECT_EQ(UseFileCal, source);
            EXPECT_DOUBLE_EQ(keV(), source == 1 ? EnergyAtCursor(g.A, g.B) : EnergyAtCursor(DefaultA, DefaultB));
        }
    }
}

TEST_F(CalibrationSourceWindowTest, BothFormulaLinesShowTheirWholeText)
{
    const struct {
        const char* file;
        double calA;
        const char* formulaEnd;
    } cases[] = {{"a.xbm", -0.1234, "Ch^2+0.030000Ch+-0.123400"}, {"b.xbm", -1234.456789, "Ch^2+0.030000Ch+-1234.456789"}};
    for (const auto& c : cases) {
        SpectrumSpec spec;
        spec.calA = c.calA;
        const std::string path = writeSpectrum(c.file, spec);
        auto& w = start();
        w.show();
        open(qpaths({path}));
        QLabel* formula = w.calibration().lblEGC[1];
        EXPECT_TRUE(formula->text().endsWith(QString::fromLatin1(c.formulaEnd))) << formula->text().toStdString();
        EXPECT_LE(formula->fontMetrics().horizontalAdvance(formula->text()), formula->contentsRect().width())
            << c.formulaEnd;
        EXPECT_TRUE(formula->parentWidget()->rect().contains(formula->geometry())) << c.formulaEnd;
        EXPECT_FALSE(formula->geometry().intersects(w.calibration().txt2Theta[1]->geometry())) << c.formulaEnd;
    }
}

} // namespace
