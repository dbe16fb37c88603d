// The made beamtime spectra: their peaks stand where their truth says, the pressures follow from the program's
// own scales, and both written formats read back to the same counts.
#include "support/BeamtimeSpectra.h"

#include "files/FileIo.h"
#include "files/FileNPD.h"
#include "files/FileZetrik.h"
#include "lattice/PressScale.h"
#include "platform/ProgramFolder.h"
#include "store/Store.h"
#include "support/SubsystemReset.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace beamtime;

std::string AtomicDbPath() { return (QCoreApplication::applicationDirPath() + "/data/Atomic.db").toStdString(); }

// The top of a Gauss peak near the channel given: the vertex of the parabola through the logarithms of the
// three highest counts above the background's level, exact for a Gauss shape.
double Top(const store::GrpSpectRec& counts, double channel)
{
    const auto at = [&](int ch) { return static_cast<double>(counts.Count[static_cast<size_t>(ch)]); };
    const int near = static_cast<int>(std::lround(channel));
    const double floor = (at(near - 60) + at(near + 60)) / 2;
    int top = near;
    for (int ch = near - 2; ch <= near + 2; ++ch)
        if (at(ch) > at(top))
            top = ch;
    const double l = std::log(at(top - 1) - floor), m = std::log(at(top) - floor), r = std::log(at(top + 1) - floor);
    return top + (l - r) / (2 * (l - 2 * m + r));
}

TEST(BeamtimeSpectraTest, PeaksStandWhereTheTruthSays)
{
    const std::vector<ElementLine> lines = CalibrationLines(AtomicDbPath());
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines.front().name, "Cu Ｋα１");
    EXPECT_EQ(lines.back().element, 79);
    EXPECT_EQ(lines.back().kind, 3) << "Kβ1";
    const Spectrum calibration = CalibrationSpectrum("Cu Mo Au", lines, 8192, 1);
    const Spectrum pressure = PressureSpectrum(8.0, 8192, 2);
    for (const Spectrum* spectrum : {&calibration, &pressure})
        for (const PutPeak& peak : spectrum->peaks) {
            SCOPED_TRACE(peak.name);
            EXPECT_NEAR(store::ChToEne(peak.channel + 1, TrueCalibration), peak.energy, 1e-9);
            if (peak.name.ends_with("111") || peak.name.find("α") != std::string::npos) { // the strong ones
                EXPECT_NEAR(Top(*spectrum->counts, peak.channel), peak.channel, 0.2);
            }
        }
    EXPECT_EQ(pressure.peaks.size(), 18U) << "every reflection lies inside 8192 channels";
    // The same seed draws the same counts.
    EXPECT_EQ(PressureSpectrum(8.0, 8192, 2).counts->Count, pressure.counts->Count);
}

TEST(BeamtimeSpectraTest, PressuresComeFromTheProgramsScalesAndNoSaltPeakMimicsGold)
{
    for (double p : SeriesPressures) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(lattice::PressAu(AuCompression(p), RoomKelvin), p, 1e-9);
        EXPECT_NEAR(lattice::PressNaCl(NaClCompression(p), RoomKelvin), p, 1e-9);
        EXPECT_NEAR(std::pow(AuLattice(p) / AuAmbient, 3), AuCompression(p), 1e-12);
        // The lattice window takes for a gold reflection any peak within its judging range in d.
        const Spectrum spectrum = PressureSpectrum(p, 8192, 3);
        const double d2 = 12.3981 / (2 * std::sin(TrueTwoTheta / 2 * std::acos(-1.0) / 180));
        for (const PutPeak& salt : spectrum.peaks)
            for (const PutPeak& gold : spectrum.peaks)
                if (salt.name.starts_with("NaCl") && gold.name.starts_with("Au")) {
                    EXPECT_GT(std::fabs(d2 / salt.energy - d2 / gold.energy), 1.5 * store::DefaultJudgeRange)
                        << salt.name << " near " << gold.name;
                }
    }
    EXPECT_LT(AuLattice(14.0), AuLattice(2.0));
}

TEST(BeamtimeSpectraTest, OwnAndForeignFilesReadBackWithTheirTruth)
{
    testsupport::resetStore();
    const Spectrum spectrum = PressureSpectrum(5.0, 4096, 4);
    for (const char* name : {"p.xbm", "p.npd"}) {
        SCOPED_TRACE(name);
        const std::string path = platform::programFile(name);
        ASSERT_TRUE(Write(path, spectrum));
        ASSERT_TRUE(WriteTruth(path, spectrum, 5.0));
        auto back = std::make_unique<store::GrpSpectRec>();
        store::MeasHeader header{};
        const int16_t read = std::string(name).ends_with("npd") ? files::NpdFileLoad(path, *back, header)
                                                                : files::XbmFileLoad(path, *back, header);
        ASSERT_EQ(read, files::FileDone);
        EXPECT_EQ(back->ChCount, 4096);
        EXPECT_EQ(back->Count, spectrum.counts->Count);
        EXPECT_EQ(header.EneCalA, TrueCalibration[0]);
        EXPECT_EQ(header.EneCalB, TrueCalibration[1]);
        EXPECT_EQ(header.TwoTheta, TrueTwoTheta);
        QFile truth(QString::fromStdString(path + ".truth.txt"));
        ASSERT_TRUE(truth.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(truth.readAll());
        EXPECT_TRUE(text.startsWith("EneCalA 0.05\nEneCalB 0.035\nEneCalC 0\nTwoTheta 7\nPressure 5\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("Peak Au 111 ")) << text.toStdString();
    }
}

} // namespace
