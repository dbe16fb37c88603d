// A start that finds a default calibration that is not a number in the parameter file: it says so once,
// takes no calibration, and no calibration line or readout shows "nan" or "inf".
#include "MainWindowFixture.h"

#include "files/FileIo.h"
#include "platform/NumberBox.h"

#include <QApplication>
#include <QLabel>

#include <limits>

namespace {

using namespace store;
using namespace testwin;

class ParameterFileStartWindowTest : public MainWindowTest {};

// Every calibration line, the 2θ box and the five cursor readouts.
QStringList ShownTexts(mainwin::frmKorvane& w)
{
    QStringList texts = {w.calibration().lblEGC[0]->text(), w.calibration().lblEGC[1]->text(),
                         w.calibration().txt2Theta[0]->text()};
    for (int i = 0; i < 5; ++i)
        texts << w.cursor().inumCursorDisp[i]->text();
    return texts;
}

TEST_F(ParameterFileStartWindowTest, ADefaultCalibrationThatIsNotANumberIsTakenAsNoneWithOneMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double a, b;
    } cases[] = {{"A NaN", nan, 0.03}, {"B infinite", 0.1, inf}};
    const std::string spectrum = writeSpectrum("run.xbm");
    const QString message =
        QString::fromStdString(files::NonFiniteCalibrationMessage(platform::programFile(files::SysParaFileName)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetStore();
        MeasureCondition defCal;
        defCal.EneCalA = c.a;
        defCal.EneCalB = c.b;
        defCal.EneCalC = 2e-6;
        defCal.TwoTheta = 5.5;
        files::SysParaRec para = files::SysParaDefaults();
        para.ColorTbl[files::ColorWinBack0] = platform::rgb(0, 0, 64);
        writeSettingsFiles(defCal, para, 3);
        files::SysPara = files::SysParaRec{};

        ScriptedDialogs atStart;
        auto& w = start();
        EXPECT_EQ(boxTexts(atStart), QStringList{message});
        EXPECT_EQ(DefCal.EneCalA, 0);
        EXPECT_EQ(DefCal.EneCalB, 0);
        EXPECT_EQ(DefCal.EneCalC, 0);
        EXPECT_EQ(GrpInfo[0].EneCalB, 0) << "slot 0 takes the default calibration";
        EXPECT_EQ(GrpInfo[0].TwoTheta, 5.5);
        EXPECT_EQ(w.calibration().lblEGC[0]->text(), "0.000000Ch^2+0.000000Ch+0.000000");
        EXPECT_EQ(w.calibration().txt2Theta[0]->text(), "5.500000");
        EXPECT_EQ(w.windows().picGraph[0]->target().backColor(), platform::rgb(0, 0, 64)) << "the rest is read";

        // A graph on the default calibration, the cursor stepped along it.
        open(qpaths({spectrum}));
        w.show();
        QApplication::processEvents();
        testinput::click(w.calibration().optEGC[0]);
        ASSERT_EQ(UseFileCal, 0);
        testinput::key(w.windows().picGraph[0], Qt::Key_Right);
        EXPECT_EQ(w.cursor().inumCursorCh->value(), 1);
        EXPECT_EQ(w.cursor().inumCursorDisp[1]->value(), 0) << "keV on no calibration";
        for (const QString& text : ShownTexts(w)) {
            EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive)) << text.toStdString();
        }
        EXPECT_EQ(boxTexts(atStart), QStringList{message}) << "one message only";
        window.reset();
    }
}

} // namespace
