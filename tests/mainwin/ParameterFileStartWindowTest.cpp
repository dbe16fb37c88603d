// A start that finds a default calibration or 2θ that is not a number in the parameter file: it says so once,
// takes the calibration as none or the 2θ as not set, and with a graph open no calibration line, 2θ box or
// readout shows "nan" or "inf".
#include "MainWindowFixture.h"

#include "files/FileIo.h"
#include "platform/NumberBox.h"

#include <QApplication>
#include <QLabel>

#include <cmath>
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

TEST_F(ParameterFileStartWindowTest, ADefaultRecordValueThatIsNotANumberIsTakenAsNotSetWithOneMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double a, b, twoTheta;
        QString calibrationLine; // of the default calibration as read
        QString twoThetaBox;
    } cases[] = {
        {"A NaN", nan, 0.03, 5.5, "0.000000Ch^2+0.000000Ch+0.000000", "5.500000"},
        {"B infinite", 0.1, inf, 5.5, "0.000000Ch^2+0.000000Ch+0.000000", "5.500000"},
        {"2θ infinite", 0.1, 0.03, inf, "0.000002Ch^2+0.030000Ch+0.100000", "0.000000"},
    };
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
        defCal.TwoTheta = c.twoTheta;
        files::SysParaRec para = files::SysParaDefaults();
        para.ColorTbl[files::ColorWinBack0] = platform::rgb(0, 0, 64);
        writeSettingsFiles(defCal, para, 3);
        files::SysPara = files::SysParaRec{};

        ScriptedDialogs atStart;
        auto& w = start();
        EXPECT_EQ(boxTexts(atStart), QStringList{message});
        EXPECT_TRUE(std::isfinite(DefCal.EneCalA + DefCal.EneCalB + DefCal.EneCalC + DefCal.TwoTheta));
        EXPECT_EQ(w.calibration().lblEGC[0]->text(), c.calibrationLine);
        EXPECT_EQ(w.calibration().txt2Theta[0]->text(), c.twoThetaBox);
        EXPECT_EQ(w.windows().picGraph[0]->target().backColor(), platform::rgb(0, 0, 64)) << "the rest is read";

        // A graph opened through the toolbar and shown on the default calibration, the cursor stepped along it.
        w.show();
        QApplication::processEvents();
        atStart.chooseFiles(qpaths({spectrum}));
        pressKey(w, "tlbrFile", "LoadData");
        ASSERT_EQ(GrpCount, 1) << "the graph is listed";
        testinput::click(w.calibration().optEGC[0]);
        ASSERT_EQ(UseFileCal, 0);
        testinput::key(w.windows().picGraph[0], Qt::Key_Right);
        EXPECT_EQ(w.cursor().inumCursorCh->value(), 1);
        for (const QString& text : ShownTexts(w)) {
            EXPECT_FALSE(text.isEmpty()) << "every readout shows a value";
            EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive)) << text.toStdString();
        }
        EXPECT_EQ(boxTexts(atStart), QStringList{message}) << "one message only";
        window.reset();
    }
}

} // namespace
