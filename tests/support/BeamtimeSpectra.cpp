// Made spectra of a beamtime: peaks of Gauss shape whose width grows with energy as a detector's does, on a
// falling background, each channel drawn from a Poisson distribution with a fixed seed.
#include "support/BeamtimeSpectra.h"

#include "calib/AtomicDb.h"
#include "files/FileIo.h"
#include "files/FileNPD.h"
#include "files/FileZetrik.h"
#include "lattice/PressScale.h"

#include <QFile>

#include <cmath>
#include <random>
#include <sstream>

namespace beamtime {

namespace {

struct Reflection {
    int h, k, l;
    double intensity; // relative
};

// The reflections of the shipped crystal table that the made spectra carry, with rough relative intensities.
// Gold has all of its table's; NaCl its strong ones, so that none lies within the lattice window's judging
// range of a gold reflection.
const std::vector<Reflection> AuReflections{
    {1, 1, 1, 100}, {2, 0, 0, 52}, {2, 2, 0, 32}, {3, 1, 1, 36}, {2, 2, 2, 12}, {4, 0, 0, 8}, {3, 3, 1, 14},
    {4, 2, 0, 13},  {4, 2, 2, 10}, {5, 1, 1, 8},  {4, 4, 0, 6},  {5, 3, 1, 7},  {6, 0, 0, 5}, {6, 2, 0, 5}};
const std::vector<Reflection> NaClReflections{{2, 0, 0, 100}, {2, 2, 0, 55}, {2, 2, 2, 15}, {4, 0, 0, 8}};

constexpr double AuHeight = 12000;  // the 111 peak's height, counts
constexpr double NaClHeight = 5000; // the 200 peak's
constexpr double KAlphaHeight = 1600000; // a long foil measurement: centres to a few thousandths of a channel
constexpr double KBetaHeight = 480000;

// Full width at half maximum in keV of a peak at energy E: electronic noise and counting statistics.
double Fwhm(double energy) { return std::sqrt(0.12 * 0.12 + 0.0022 * energy); }

double Background(int ch) { return 50 + 2000 * std::exp(-ch / 1200.0); }

// Solves scale(x, T) = pressure for x in (0.5, 1] by bisection; the scales rise as x falls.
double Compression(double (*scale)(double, double), double pressure)
{
    double low = 0.5, high = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (scale(mid, RoomKelvin) > pressure ? low : high) = mid;
    }
    return (low + high) / 2;
}

double DSpacing(double a, const Reflection& r) { return a / std::sqrt(r.h * r.h + r.k * r.k + r.l * r.l); }

std::string HklName(const std::string& crystal, const Reflection& r)
{
    return crystal + " " + std::to_string(r.h) + std::to_string(r.k) + std::to_string(r.l);
}

store::MeasHeader HeaderOf(const std::string& name, double twoTheta)
{
    store::MeasHeader header{};
    header.MsuName.assign(name);
    header.EneCalA = TrueCalibration[0];
    header.EneCalB = TrueCalibration[1];
    header.EneCalC = TrueCalibration[2];
    header.TwoTheta = twoTheta;
    header.Temperature = RoomCelsius;
    header.RealTime = header.LiveTime = 600;
    return header;
}

// Adds a peak of the given height to the mean counts when it falls inside the spectrum.
void AddPeak(std::vector<double>& mean, Spectrum& spectrum, const std::string& name, double energy, double height)
{
    const double centre = ChannelOf(energy);
    if (centre < 0 || centre >= static_cast<double>(mean.size()))
        return;
    const double sigma = Fwhm(energy) / TrueCalibration[1] / (2 * std::sqrt(2 * std::log(2.0)));
    for (size_t ch = 0; ch < mean.size(); ++ch) {
        const double u = (static_cast<double>(ch) - centre) / sigma;
        if (std::fabs(u) < 12)
            mean[ch] += height * std::exp(-u * u / 2);
    }
    spectrum.peaks.push_back({name, energy, centre});
}

// The background under the peaks, then Poisson counts drawn from the mean of every channel.
Spectrum Counted(Spectrum spectrum, std::vector<double>& mean, uint32_t seed)
{
    std::mt19937 random(seed);
    spectrum.counts->ChCount = static_cast<int16_t>(mean.size());
    for (size_t ch = 0; ch < mean.size(); ++ch) {
        std::poisson_distribution<int32_t> counts(mean[ch] + Background(static_cast<int>(ch)));
        spectrum.counts->Count[ch] = counts(random);
    }
    return spectrum;
}

} // namespace

double AuCompression(double pressure) { return Compression(lattice::PressAu, pressure); }
double NaClCompression(double pressure) { return Compression(lattice::PressNaCl, pressure); }
double AuLattice(double pressure) { return AuAmbient * std::cbrt(AuCompression(pressure)); }

std::vector<ElementLine> CalibrationLines(const std::string& atomicDb)
{
    calib::AtomicDb db;
    std::vector<ElementLine> lines;
    if (!db.Open(atomicDb))
        return lines;
    constexpr int16_t KAlpha2 = 0, KAlpha1 = 1, KBeta1 = 3;
    for (const char* symbol : {"Cu", "Mo", "Au"}) {
        const auto record = db.FindSymbol(QString::fromLatin1(symbol));
        if (!record)
            return {};
        // Cu and Mo give their Kα1 only: their Kα2 and Kβ1 lie within a fitting region of the stronger line.
        const bool gold = std::string(symbol) == "Au";
        for (int16_t kind : {KAlpha2, KAlpha1, KBeta1})
            if (kind == KAlpha1 || gold)
                if (const auto& energy = record->Lines[static_cast<size_t>(kind)])
                    lines.push_back({calib::LineName(*record, kind).toStdString(), *energy,
                                     static_cast<int16_t>(record->Num), kind});
    }
    return lines;
}

double ChannelOf(double energy) { return store::EneToCh(energy, TrueCalibration) - 1; }

double EnergyOfD(double d)
{
    constexpr double KeVAngstrom = 12.3981;
    return KeVAngstrom / (2 * d * std::sin(TrueTwoTheta / 2 * std::acos(-1.0) / 180));
}

Spectrum CalibrationSpectrum(const std::string& name, const std::vector<ElementLine>& lines, int16_t channels,
                             uint32_t seed)
{
    Spectrum spectrum;
    spectrum.header = HeaderOf(name, 0);
    std::vector<double> mean(static_cast<size_t>(channels), 0.0);
    for (const ElementLine& line : lines) {
        const bool alpha1 = line.name.find("α１") != std::string::npos;
        AddPeak(mean, spectrum, line.name, line.energy, alpha1 ? KAlphaHeight : KBetaHeight);
    }
    return Counted(std::move(spectrum), mean, seed);
}

Spectrum PressureSpectrum(double pressure, int16_t channels, uint32_t seed)
{
    Spectrum spectrum;
    std::ostringstream name;
    name << "Au NaCl " << pressure << " GPa";
    spectrum.header = HeaderOf(name.str(), TrueTwoTheta);
    std::vector<double> mean(static_cast<size_t>(channels), 0.0);
    const double au = AuLattice(pressure);
    const double nacl = NaClAmbient * std::cbrt(NaClCompression(pressure));
    for (const Reflection& r : AuReflections)
        AddPeak(mean, spectrum, HklName("Au", r), EnergyOfD(DSpacing(au, r)), AuHeight * r.intensity / 100);
    for (const Reflection& r : NaClReflections)
        AddPeak(mean, spectrum, HklName("NaCl", r), EnergyOfD(DSpacing(nacl, r)), NaClHeight * r.intensity / 100);
    return Counted(std::move(spectrum), mean, seed);
}

bool Write(const std::string& path, const Spectrum& spectrum)
{
    const bool foreign = path.size() > 4 && path.compare(path.size() - 4, 4, ".npd") == 0;
    const int16_t result = foreign ? files::NpdFileSave(path, *spectrum.counts, spectrum.header)
                                   : files::XbmFileSave(path, *spectrum.counts, spectrum.header);
    return result == files::FileDone;
}

bool WriteTruth(const std::string& path, const Spectrum& spectrum, double pressure)
{
    std::ostringstream text;
    text.precision(10);
    text << "EneCalA " << TrueCalibration[0] << "\nEneCalB " << TrueCalibration[1] << "\nEneCalC "
         << TrueCalibration[2] << "\nTwoTheta " << spectrum.header.TwoTheta << "\n";
    if (pressure >= 0)
        text << "Pressure " << pressure << "\nAuLattice " << AuLattice(pressure) << "\nNaClLattice "
             << NaClAmbient * std::cbrt(NaClCompression(pressure)) << "\n";
    for (const PutPeak& peak : spectrum.peaks)
        text << "Peak " << peak.name << " " << peak.energy << " " << peak.channel << "\n";
    QFile file(QString::fromStdString(path + ".truth.txt"));
    const std::string bytes = text.str();
    return file.open(QIODevice::WriteOnly)
           && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

} // namespace beamtime
