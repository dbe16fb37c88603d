// The automatic fits with the multi-peak engine, judged against the truth: a spectrum made here from stated
// peaks on a slow background, with Poisson counts of many draws or without noise, fitted through the
// automatic-fit button and the toolbar's raw-count fit, and each fitted peak compared with the peak it was
// made from, within what the counts and the smoothing allow.
#include "MainWindowFixture.h"

#include "mainwin/Commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace store;

constexpr int16_t Channels = 4096;

// A Gauss peak as made: centre (0-based channel), half width at half maximum and area (counts).
struct TruePeak {
    double centre;
    double hwhm;
    double area;
};

// Single peaks of different widths and strengths, and one pair 2.2 FWHM apart that one window fits together.
const std::vector<TruePeak> Truth{{300.3, 4.0, 30000},  {800.7, 5.0, 60000},  {1400.2, 5.5, 20000},
                                  {2000.0, 5.0, 40000}, {2022.0, 5.0, 25000}, {2600.45, 6.0, 120000},
                                  {3200.8, 7.0, 25000}, {3700.1, 6.5, 50000}};

// Weak companions 3 FWHM above two of them, each of a tenth of its neighbour's area: far enough apart for the
// gap between their detections to close the stronger peak's window, so that each gets a window of its own.
const std::vector<TruePeak> Companions{{3739.1, 6.5, 5000}, {3242.8, 7.0, 2500}};

std::vector<TruePeak> WithCompanions()
{
    std::vector<TruePeak> peaks = Truth;
    peaks.insert(peaks.end(), Companions.begin(), Companions.end());
    return peaks;
}

// Area of a Gauss peak of height 1 and half width 1 at half maximum: sqrt(pi / ln 2).
const double UnitArea = std::sqrt(std::numbers::pi / std::numbers::ln2);

// A falling background that bends upwards everywhere, so that the background's clipping, which lowers only
// points above the chord of their neighbours, leaves it alone where no peak sits.
double Background(double ch) { return 30 + 70 * std::exp(-ch / 1500); }

double Height(const TruePeak& p) { return p.area / (p.hwhm * UnitArea); }

double Sigma(const TruePeak& p) { return p.hwhm / std::sqrt(2 * std::numbers::ln2); }

double MeanCount(const std::vector<TruePeak>& peaks, int ch)
{
    double mean = Background(ch);
    for (const TruePeak& p : peaks) {
        const double u = (ch - p.centre) / p.hwhm;
        mean += Height(p) * std::exp(-std::numbers::ln2 * u * u);
    }
    return mean;
}

// The spectrum of peaks in a file of its own: Poisson counts of their mean drawn from seed, or without a seed
// the mean itself rounded.
std::string WriteSpectrum(const std::vector<TruePeak>& peaks, std::optional<uint32_t> seed)
{
    auto spect = std::make_unique<GrpSpectRec>();
    spect->ChCount = Channels;
    std::mt19937 rng(seed.value_or(0));
    for (int ch = 0; ch < Channels; ++ch) {
        const double mean = MeanCount(peaks, ch);
        spect->Count[ch] = seed ? std::poisson_distribution<int32_t>(mean)(rng) : int32_t(std::floor(mean + 0.5));
    }
    MeasHeader header{};
    header.MsuName.assign("truth");
    header.EneCalB = 0.03;
    const std::string path =
        testwin::folder("data") + "/truth_" + (seed ? std::to_string(*seed) : std::string("mean")) + ".xbm";
    EXPECT_EQ(files::XbmFileSave(path, *spect, header), files::FileDone);
    return path;
}

// Standard deviation of a smoothed count whose mean is b (the 1-4-6-4-1 weights keep 70 / 256 of the
// variance).
double SmoothedNoise(double b) { return std::sqrt(b * 70 / 256); }

// Channels on either side of a peak that its fit window reaches: the 24 gap windows that close a window
// beyond the detection run, less a few for the run itself.
constexpr int WindowReach = 30;

// The inverse of a symmetric positive definite matrix, by Gauss-Jordan elimination.
std::vector<std::vector<double>> Inverse(std::vector<std::vector<double>> m)
{
    const size_t n = m.size();
    std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0));
    for (size_t i = 0; i < n; ++i)
        inv[i][i] = 1;
    for (size_t c = 0; c < n; ++c) {
        const double pivot = m[c][c];
        for (size_t j = 0; j < n; ++j) {
            m[c][j] /= pivot;
            inv[c][j] /= pivot;
        }
        for (size_t r = 0; r < n; ++r)
            if (r != c) {
                const double f = m[r][c];
                for (size_t j = 0; j < n; ++j) {
                    m[r][j] -= f * m[c][j];
                    inv[r][j] -= f * inv[c][j];
                }
            }
    }
    return inv;
}

// The smallest standard errors any fit of the counts can reach for a true peak (the Cramer-Rao bound): the
// inverse of the Poisson information sum(dmu/dt_i dmu/dt_j / mu) over the channels its fit window covers,
// with the height, centre and standard deviation of every peak there and a quadratic background all free.
struct PeakErrors {
    double centre; // channels
    double width;  // share of the half width
    double area;   // share of the area
};

PeakErrors CountingErrors(const TruePeak& p)
{
    std::vector<const TruePeak*> inWindow;
    for (const TruePeak& q : Truth)
        if (std::fabs(q.centre - p.centre) <= WindowReach)
            inWindow.push_back(&q);
    const size_t n = 3 * inWindow.size() + 3;
    std::vector<std::vector<double>> info(n, std::vector<double>(n, 0));
    for (int ch = int(p.centre) - WindowReach; ch <= int(p.centre) + WindowReach; ++ch) {
        std::vector<double> d; // dmu / d(height, centre, sigma) of each peak, then of the background terms
        for (const TruePeak* q : inWindow) {
            const double u = (ch - q->centre) / Sigma(*q);
            const double g = std::exp(-u * u / 2);
            d.insert(d.end(), {g, Height(*q) * g * u / Sigma(*q), Height(*q) * g * u * u / Sigma(*q)});
        }
        const double v = (ch - p.centre) / WindowReach;
        d.insert(d.end(), {1, v, v * v});
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                info[i][j] += d[i] * d[j] / MeanCount(Truth, ch);
    }
    const std::vector<std::vector<double>> cov = Inverse(info);
    const size_t k = 3 * size_t(std::find(inWindow.begin(), inWindow.end(), &p) - inWindow.begin());
    const double height = Height(p);
    const double sigma = Sigma(p);
    // The area goes as height * sigma.
    const double areaVariance = cov[k][k] / (height * height) + cov[k + 2][k + 2] / (sigma * sigma) +
                                2 * cov[k][k + 2] / (height * sigma);
    return {std::sqrt(cov[k + 1][k + 1]), std::sqrt(cov[k + 2][k + 2]) / sigma, std::sqrt(areaVariance)};
}

// How far a fitted peak may stray from the truth: five of its counting errors, and for width and area also
// the error of the background under the peak. The fit works on smoothed counts weighted by themselves, not
// on the raw counts by their means, so it stays above the bound: over twenty noise draws of this spectrum
// its errors came to 1 to 1.6 times the bound, and five bounds are some three of its own errors. The
// background is a chain of lines through sample points of the smoothed counts; the clipping pulls each
// point down by about one smoothed noise and they scatter by another, so over the 4 h channels the peak
// covers its area may be off by 4 h * 2 * SmoothedNoise(b).
PeakErrors ToleranceOf(const TruePeak& p)
{
    constexpr double Errors = 5;
    const PeakErrors e = CountingErrors(p);
    const double backgroundShare = 4 * p.hwhm * 2 * SmoothedNoise(Background(p.centre)) / p.area;
    return {Errors * e.centre, Errors * e.width + backgroundShare, Errors * e.area + backgroundShare};
}

// The smoothing before the fit convolves each peak with the 1-4-6-4-1 weights, whose variance is one
// channel^2: a Gauss peak's variance grows by 1, its squared half width by 2 ln 2; its area stays.
double SmoothedHwhm(const TruePeak& p) { return std::sqrt(p.hwhm * p.hwhm + 2 * std::numbers::ln2); }

// The largest area that counting noise and the background's lines can give a peak of half width h where the
// background is b: five standard deviations of the counts over its 4 h channels, sqrt(4 h b), plus the
// background's error over them as for the true peaks.
double NoiseArea(double hwhm, double b) { return 5 * std::sqrt(4 * hwhm * b) + 4 * hwhm * 2 * SmoothedNoise(b); }

// The fitted peak whose centre lies nearest to the true one, when it lies within the true half width; a peak
// further off is another peak, and the true one is lost.
const PkRec* Matched(const PkBlock& table, const TruePeak& p)
{
    const PkRec* best = nullptr;
    for (int16_t i = 0; i < table.PkCount; ++i)
        if (!best || std::fabs(table.PkRec[i].PosCh - p.centre) < std::fabs(best->PosCh - p.centre))
            best = &table.PkRec[i];
    return best && std::fabs(best->PosCh - p.centre) <= p.hwhm ? best : nullptr;
}

class AutoFitTruthWindowTest : public testwin::MainWindowTest {
protected:
    // The peak table of "BackRemv" after the automatic-fit button was clicked on the spectrum of peaks.
    const PkBlock& FitWithTheButton(const std::vector<TruePeak>& peaks, std::optional<uint32_t> seed)
    {
        auto& w = startShownWith(WriteSpectrum(peaks, seed));
        EXPECT_EQ(ExpressFitMode, 0) << "the multi-peak engine";
        testinput::click(w.commands().cmdAutoFit);
        EXPECT_EQ(GrpCount, 5);
        EXPECT_EQ(GrpList[1].Name, "BackRemv");
        return PkTable[GrpList[1].DataNo];
    }

    // The peak table of the spectrum itself after the toolbar's "AllFit", which fits its raw counts.
    const PkBlock& FitWithAllFit(const std::vector<TruePeak>& peaks, uint32_t seed)
    {
        auto& w = startShownWith(WriteSpectrum(peaks, seed));
        const int16_t slot = GrpList[0].DataNo;
        testwin::pressKey(w, "tlbrOperation", "AllFit");
        return PkTable[slot];
    }

    // A fresh start for the next spectrum of a loop: the store and the settings as the first had them.
    void Restart()
    {
        window.reset();
        SetUp();
    }
};

// Over many noise draws every true peak is found and fitted within its counting errors, and small peaks of
// the noise that are fitted too are no larger than the noise can make them. A window in which noise
// detections keep diverging beside a true peak gives up the noise, not the true peak.
class AutoFitTruthSeeds : public AutoFitTruthWindowTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(AutoFitTruthSeeds, TruePeaksWithinTheirCountingErrorsOtherPeaksWithinTheNoise)
{
    const PkBlock& table = FitWithTheButton(Truth, GetParam());
    std::vector<const PkRec*> matched;
    for (const TruePeak& p : Truth) {
        SCOPED_TRACE(testing::Message() << "peak at " << p.centre);
        const PkRec* fitted = Matched(table, p);
        ASSERT_NE(fitted, nullptr) << "lost";
        matched.push_back(fitted);
        const PeakErrors tol = ToleranceOf(p);
        EXPECT_NEAR(fitted->PosCh, p.centre, tol.centre);
        EXPECT_NEAR(fitted->HalfWidth / SmoothedHwhm(p), 1, tol.width);
        EXPECT_NEAR(fitted->Area / p.area, 1, tol.area);
        EXPECT_EQ(fitted->FitEngine, 0);
    }
    for (int16_t i = 0; i < table.PkCount; ++i) {
        const PkRec& r = table.PkRec[i];
        if (std::find(matched.begin(), matched.end(), &r) != matched.end())
            continue;
        EXPECT_LE(std::fabs(r.Area), NoiseArea(std::fabs(r.HalfWidth), Background(r.PosCh)))
            << "peak at " << r.PosCh << ", half width " << r.HalfWidth;
    }
}

// Seeds 1 to 20, and 52, the draw the fit was first judged on.
INSTANTIATE_TEST_SUITE_P(Draws, AutoFitTruthSeeds, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u,
                                                                   12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 52u));

// Without noise the whole pipeline (smoothing, background, fit) gives the peaks as made, the smoothing's
// widening taken into account: a 2 % change of a stored height or width fails.
TEST_F(AutoFitTruthWindowTest, NoiselessPeaksComeOutAsMade)
{
    const PkBlock& table = FitWithTheButton(Truth, std::nullopt);
    for (const TruePeak& p : Truth) {
        SCOPED_TRACE(testing::Message() << "peak at " << p.centre);
        const PkRec* fitted = Matched(table, p);
        ASSERT_NE(fitted, nullptr) << "lost";
        EXPECT_NEAR(fitted->PosCh, p.centre, 0.005);
        EXPECT_NEAR(fitted->Height / (Height(p) * p.hwhm / SmoothedHwhm(p)), 1, 0.004);
        EXPECT_NEAR(fitted->HalfWidth / SmoothedHwhm(p), 1, 0.004);
        EXPECT_NEAR(fitted->Area / p.area, 1, 0.004);
    }
}

// The raw-count fit of the toolbar loses none of the true peaks either.
class AllFitTruthSeeds : public AutoFitTruthWindowTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(AllFitTruthSeeds, NoTruePeakIsLost)
{
    const PkBlock& table = FitWithAllFit(Truth, GetParam());
    for (const TruePeak& p : Truth)
        EXPECT_NE(Matched(table, p), nullptr) << "peak at " << p.centre << " lost";
}

INSTANTIATE_TEST_SUITE_P(Draws, AllFitTruthSeeds, testing::Range(1u, 21u));

// A weak peak 3 FWHM above a strong one gets a fit window of its own, which opens on the strong peak's flank:
// it is found all the same (in nearly every draw: its area is only some ten counting errors), and none of the
// true peaks is lost.
TEST_F(AutoFitTruthWindowTest, CompanionsBesideStrongPeaksAreFound)
{
    std::vector<int> found(Companions.size(), 0);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Restart();
        const PkBlock& table = FitWithTheButton(WithCompanions(), seed);
        for (const TruePeak& p : Truth)
            EXPECT_NE(Matched(table, p), nullptr) << "peak at " << p.centre << " lost";
        for (size_t c = 0; c < Companions.size(); ++c)
            found[c] += Matched(table, Companions[c]) ? 1 : 0;
    }
    for (size_t c = 0; c < Companions.size(); ++c)
        EXPECT_GE(found[c], 19) << "companion at " << Companions[c].centre;
}

} // namespace
