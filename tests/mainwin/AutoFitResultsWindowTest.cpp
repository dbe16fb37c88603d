// The fits' results pinned on a fixed noisy spectrum, for both engines: the peaks found and their fitted
// parameters must not move when the fitting code is made faster. The pins were taken on the "BackRemv" graph
// the automatic-fit button made while its background lines were taken one channel early (each channel got
// its line's value at the channel before). On exactly that graph, rebuilt here, the multi-peak fitter is
// pinned within 1e-12 relative through "AllFit" and the express engine bit for bit through "Fit" over the
// whole spectrum; the express engine through the button stays within what the background's one-channel move
// can shift it.
#include "MainWindowFixture.h"

#include "mainwin/Commands.h"
#include "peaks/BackGraund.h"
#include "platform/Buttons.h"
#include "store/Numeric.h"
#include "store/PeakShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace store;

// Position, height, half width and area of one fitted peak.
struct PinnedPeak {
    double PosCh;
    double Height;
    double HalfWidth;
    double Area;
};

// The multi-peak fitter's peaks on the spectrum below, as the fitter gave them before it was made faster, but
// for the windows whose detections kept diverging after every retry: each of those gives up its peak of
// smallest start height, and their rows were worked out apart from the fitter, by a separate model of the
// window fit in 64-bit floats (it agrees with the fitter bit for bit), the areas summed as the peak table
// sums them. Only small peaks of the noise (heights 7 to 25) differ from the rule it had before; the eight
// real peaks are the same.
const std::vector<PinnedPeak> MultiPeakPins{
    {0x1.1db2f9028cd9dp+4, 0x1.9e630d6a6451cp+3, 0x1.0dd08958053p+1, 0x1.d0e78ba7dce36p+5},
    {0x1.29a3cc210e6dap+6, 0x1.3918a6fc6393ap+4, 0x1.847ea2dd5c5cdp+1, 0x1.f9c5c51702c9p+6},
    {0x1.d3e19959847fcp+6, 0x1.9d08ac7108563p+3, 0x1.105485a35732ep+2, 0x1.d3b4efeb832c1p+6},
    {0x1.520249c78a858p+8, 0x1.8bc39145b2459p+4, 0x1.4c75804249d66p+0, 0x1.118cc593e57aap+6},
    {0x1.69e1a703cf4cbp+8, 0x1.07b88b0806becp+4, 0x1.cf64b55d5d1ffp+0, 0x1.fc24cc761b09bp+5},
    {0x1.c210ac1af54a7p+8, 0x1.6fc32d0485787p+11, 0x1.429567c2dd9a2p+2, 0x1.ed4a1d5786e8ep+14},
    {0x1.3102c5b532accp+9, 0x1.0af711eee49c5p+4, 0x1.666b240411cabp+1, 0x1.8dddc8be92e24p+6},
    {0x1.664ac57f6843cp+9, 0x1.bdceeea1d4786p+4, 0x1.49ce7552d77a4p+0, 0x1.31ae8ba8c6b9ap+6},
    {0x1.8f9fdcc40706bp+9, 0x1.4395eb6490a2bp+4, 0x1.a43dbfcb2b6a3p+0, 0x1.1ab73f9ffabf5p+6},
    {0x1.1b1b5771e8c64p+10, 0x1.39bc3e4d1d2b2p+4, 0x1.f3b9e05a8d228p+0, 0x1.45f47cc5da07ep+6},
    {0x1.243def0d4ef6cp+10, 0x1.2faedce880468p+3, 0x1.b0ed6f7016b38p+0, 0x1.115632df43e3ep+5},
    {0x1.2fbdeb72833c5p+10, 0x1.26bad5cab5c13p+4, 0x1.7bd87255c8089p+1, 0x1.d180fea19ca9fp+6},
    {0x1.3528eac101f51p+10, 0x1.1127a9610d7f8p+4, 0x1.00fd0bc334b4cp+1, 0x1.23e319488019ap+6},
    {0x1.3a346ca65a7cdp+10, 0x1.ce1f1f03f7df5p+3, 0x1.c58478e3fbedep+1, 0x1.b3b99b7eb5f59p+6},
    {0x1.4500faafec4d3p+10, 0x1.8a8d4477b3ec6p+9, 0x1.a7944a814afc7p+2, 0x1.5b74fa4e4521ep+13},
    {0x1.50d9b120fc1e4p+10, 0x1.82198a6d172c9p+4, 0x1.c6dfbf3b257bp+0, 0x1.6d22711e808a6p+6},
    {0x1.55fe515a5f744p+10, 0x1.1450c9d53c1a8p+4, 0x1.015fa60d69c3bp+1, 0x1.27b500738e13ap+6},
    {0x1.65240dbb8e338p+10, 0x1.7c444fa27375dp+4, 0x1.8955ebae5361ep+0, 0x1.36f77e9d679fap+6},
    {0x1.dcb8bb9d72338p+10, 0x1.2f70e3c0f2eddp+4, 0x1.2fb7c65049996p+0, 0x1.7f35c1964c874p+5},
    {0x1.e37ba92d8621dp+10, 0x1.e63ee425e5875p+3, 0x1.2beaaf3cdab4bp+1, 0x1.2f3152c79c638p+6},
    {0x1.06800f50450e9p+11, 0x1.0676af35b70a9p+11, 0x1.1712a2935195cp+2, 0x1.30906efcc56c2p+14},
    {0x1.093ee71234248p+11, 0x1.2ab9858f33ef4p+10, 0x1.44bb6829b8896p+2, 0x1.935b23a54d8d8p+13},
    {0x1.24a88eaa80807p+11, 0x1.e2b28a6f9a56p+3, 0x1.768aefa77449fp+1, 0x1.77deecde519b9p+6},
    {0x1.2edd9eddf85a4p+11, 0x1.a24d8712be16bp+3, 0x1.452b484160008p+0, 0x1.1ac9f2a7e6f12p+5},
    {0x1.3586b463b92bfp+11, 0x1.6ba398c8423a7p+4, 0x1.eb32da9ec12b6p+0, 0x1.735b05c426e7fp+6},
    {0x1.3f33965b21115p+11, 0x1.6e98bcc54bc1cp+4, 0x1.ce16cb051a0fbp+0, 0x1.603081e06876p+6},
    {0x1.40cebc61d3445p+11, 0x1.bc285b26fbe21p+3, 0x1.faa7e77c28b19p+0, 0x1.d3db35adfc19ap+5},
    {0x1.44e359c21826ap+11, 0x1.80d355760b8fap+4, 0x1.702ca08ca0b09p+0, 0x1.26905ff95caa5p+6},
    {0x1.470a40f19f883p+11, 0x1.749cc5553ad44p+3, 0x1.8aa69dcc2d8adp+1, 0x1.31b9e457edcdp+6},
    {0x1.4d5e31244382cp+11, 0x1.4fa7e261ae1e4p+4, 0x1.42be619a1653fp+0, 0x1.c2728ca1d1f77p+5},
    {0x1.5c20fb643f1a5p+11, 0x1.15c3dcdc42aap+4, 0x1.539ea07f8a19ap+3, 0x1.883ff0ef8e8ecp+8},
    {0x1.625d2ddc83ea1p+11, 0x1.71beef2261c94p+3, 0x1.a989946766007p+0, 0x1.471dfcc74561dp+5},
    {0x1.65c8ebbb09bdep+11, 0x1.5756af7ef54ffp+3, 0x1.4303c92a3fa23p+0, 0x1.cd2510a510d72p+4},
    {0x1.70fe319d71d1fp+11, 0x1.409a1a6f1ec6dp+4, 0x1.fc6a96b8c7b96p+0, 0x1.52e1ae8161a99p+6},
    {0x1.739bc32616c08p+11, 0x1.04cc1a9022f9ap+4, 0x1.d26fa59d98cb9p+3, 0x1.f9cf613e50f36p+8},
    {0x1.8436b0bc3f496p+11, 0x1.76e85f99ae343p+3, 0x1.7cab5ba1d118ep+0, 0x1.28b62c7d28887p+5},
    {0x1.9ca0d755802bap+11, 0x1.0b50703ad386p+4, 0x1.8613e500de734p+0, 0x1.b19381b138dcp+5},
    {0x1.a8429ee03e848p+11, 0x1.bea5c039b57b7p+3, 0x1.78432b8708d62p+0, 0x1.5d655ffcddec6p+5},
    {0x1.b58173b1f926dp+11, 0x1.81fc1d5bf909p+8, 0x1.03491365c799p+3, 0x1.a0241ff09b5dp+12},
    {0x1.f51ff91f44032p+11, 0x1.720067e79a5cep+3, 0x1.58e1ce1caf885p+0, 0x1.094cabdbb0d66p+5},
    {0x1.fedb07f846d4ap+11, 0x1.5a7587d8f7143p+4, 0x1.27c049227f3b8p+0, 0x1.aa0f52cf9a05cp+5},
    {0x1.0166c21eed64cp+12, 0x1.8c86ee231d979p+3, 0x1.6cbcac9ec34cfp+1, 0x1.2cafeb8f9f0dap+6},
    {0x1.0736e88aedf2bp+12, 0x1.899d4d1c7f9cfp+3, 0x1.253695c1425c7p+2, 0x1.dfe54b1d651d4p+6},
    {0x1.2bff65670d55p+12, 0x1.308f65a4f5ea7p+12, 0x1.8c5dd64c09f4cp+2, 0x1.f5f3bfa776de6p+15},
    {0x1.2f8ecc8c96313p+12, 0x1.69263895234e8p+3, 0x1.43c09bc87d8bap+1, 0x1.e62c9e4e0eb7dp+5},
    {0x1.38f8c97a23d7cp+12, 0x1.c1cb1ee0e5bb1p+3, 0x1.380e89ecc8c8dp+0, 0x1.23d0e133fad6fp+5},
    {0x1.48b0020028227p+12, 0x1.81ef65abfca01p+3, 0x1.1eb81f0149285p+1, 0x1.cc1c9fe785356p+5},
    {0x1.583489c7d704ep+12, 0x1.c09181a8b95bap+3, 0x1.5bedb719b330bp+1, 0x1.44798e3931c79p+6},
    {0x1.6a4fc61db82f7p+12, 0x1.2dcd19f0b60bfp+3, 0x1.b04382e8e938bp+1, 0x1.0f39f56bc55f8p+6},
    {0x1.6c03393753d54p+12, 0x1.acbd136d8fbcep+3, 0x1.8af404be41f6ep+1, 0x1.600bfd7a51427p+6},
    {0x1.79028ef43c682p+12, 0x1.ba418df0e3a5bp+3, 0x1.75ae3ecc669e6p+0, 0x1.57964241a087p+5},
    {0x1.8380424860c2ap+12, 0x1.6e44ecf34fd86p+10, 0x1.3aed1b073d0e6p+2, 0x1.df9fe7bcd4e7ap+13},
    {0x1.9271c6825e3bfp+12, 0x1.add8de55b94d4p+3, 0x1.e39545a285168p+0, 0x1.b029aeb1f0d75p+5},
    {0x1.98144f3d6b52fp+12, 0x1.699959685a953p+3, 0x1.2e400567cadabp+1, 0x1.c6732634d4233p+5},
    {0x1.a37d61db13627p+12, 0x1.c5f234be21143p+2, 0x1.2529290dcf2ep+1, 0x1.14ad358c881f2p+5},
    {0x1.b4a32cf342f32p+12, 0x1.cb8e0db044ae4p+2, 0x1.05c4d10a6f684p+2, 0x1.f43456af43c05p+5},
    {0x1.c8ee69a2e255ep+12, 0x1.b801db0cb7568p+2, 0x1.9fb95752574b8p+1, 0x1.7c4cfd06feedap+5},
    {0x1.d32d824ed383dp+12, 0x1.40d4961fce96ep+2, 0x1.8aea7b6a8d126p+1, 0x1.076a8afe4ecf7p+5},
    {0x1.db018e9809452p+12, 0x1.b1ae4e44f5ba3p+9, 0x1.c7df02090d59bp+2, 0x1.9b07f1b04a8dcp+13},
    {0x1.eec16be7bc4a5p+12, 0x1.f1f765f26f08bp+2, 0x1.80df015057238p+1, 0x1.8e7416205fa6bp+5},
    {0x1.f13293cc077b8p+12, 0x1.4bc95d3562ffcp+4, 0x1.76567c0c4b1b7p+3, 0x1.02378b64b98a7p+9},
    {0x1.f5c97588bf59bp+12, 0x1.02233be71e42bp+3, 0x1.40859aad9a1c4p+1, 0x1.5808af08027b8p+5},
    {0x1.fb0861110251ap+12, 0x1.52c75b0978259p+2, 0x1.338a6bfa285b6p+1, 0x1.b138f548dc5c8p+4},
};

// The express engine's peaks on the same spectrum.
const std::vector<PinnedPeak> ExpressPins{
    {0x1.2a416d58e78c7p+6, 0x1.8dcbbafa7a8b5p+4, 0x1.216e4efd0e729p+2, 0x1.debcc57d11d82p+7},
    {0x1.c20d4c70bf753p+8, 0x1.6e6d7ed940a72p+11, 0x1.4165c7a19b037p+2, 0x1.e9b132141a842p+14},
    {0x1.f99943b94ca5ep+8, 0x1.18d15c933d789p+5, 0x1.6a5a2f5c71abep+0, 0x1.a71ad18bd66b5p+6},
    {0x1.20fc0d37b5af4p+9, 0x1.16a156f3894abp+4, 0x1.b102758136983p+1, 0x1.f5ab7c3ae2031p+6},
    {0x1.664fafb56b04cp+9, 0x1.bbcda8498de1ep+4, 0x1.426e7f9d7dba8p+0, 0x1.29809d1a8a5fcp+6},
    {0x1.f080a919eaee2p+9, 0x1.e7fc025ec584fp+3, 0x1.29309d1cdeb5fp+0, 0x1.2d82a7280821cp+5},
    {0x1.2f9a62191b58cp+10, 0x1.8be18563f015p+4, 0x1.08d3ea0fa120fp+2, 0x1.b3ef03d7ceb76p+7},
    {0x1.4501fba7d5d2ep+10, 0x1.85e410be6bd2ep+9, 0x1.a09dc5c12ddcfp+2, 0x1.51b54b6806d02p+13},
    {0x1.50d69d8a18941p+10, 0x1.65e2aa9c09eb7p+4, 0x1.6f264b73c8c38p+0, 0x1.112e24c816717p+6},
    {0x1.ee5122e9fa209p+10, 0x1.e673fff87253ep+3, 0x1.16a11a4bb4e2fp+2, 0x1.19cafb4d753dp+7},
    {0x1.f97abac77825p+10, 0x1.b7305c018a03fp+3, 0x1.d06e6474ee56fp+1, 0x1.a8114945e06f2p+6},
    {0x1.067fcb8c59c7dp+11, 0x1.0593a9b42e215p+11, 0x1.15d4f226c02b2p+2, 0x1.2e2f75c96a942p+14},
    {0x1.093e4a12080eap+11, 0x1.271a00866362bp+10, 0x1.3a6b5513f2ed2p+2, 0x1.81cf3b57910d7p+13},
    {0x1.b57e91b97abe7p+11, 0x1.73d4df7966edap+8, 0x1.f7baa4d275b55p+2, 0x1.856897216b159p+12},
    {0x1.2bff8ef243c8ep+12, 0x1.34e49ca935558p+12, 0x1.931beca4eb269p+2, 0x1.02e06d9d7a901p+16},
    {0x1.83802e9a52568p+12, 0x1.6cafb300a98aap+10, 0x1.38a882a130bb7p+2, 0x1.da1cdb30a9c6fp+13},
    {0x1.db01afa97f4eep+12, 0x1.b879a66ccb70ap+9, 0x1.ce1b7ab6dcba9p+2, 0x1.a72e7071436f4p+13},
};

// Eight Gauss peaks of different heights and widths, two of them overlapping, on a falling background;
// Poisson counts from a fixed seed.
std::unique_ptr<GrpSpectRec> NoisyPeaks()
{
    struct Shape {
        double centre, height, halfWidth;
    };
    const std::vector<Shape> shapes{{450, 3000, 5},   {1300, 800, 6.5}, {2100, 2200, 4.2}, {2122, 1200, 5},
                                    {3500, 400, 7.5}, {4800, 5000, 6},  {6200, 1500, 4.8}, {7600, 900, 7}};
    std::mt19937 rng(4242);
    auto spect = std::make_unique<GrpSpectRec>();
    spect->ChCount = MaxChannels;
    for (int ch = 0; ch < MaxChannels; ++ch) {
        double mean = 40 + 300 * std::exp(-ch / 2500.0);
        for (const Shape& s : shapes) {
            const double u = (ch - s.centre) / s.halfWidth;
            mean += s.height * std::exp(-std::log(2.0) * u * u);
        }
        spect->Count[ch] = std::poisson_distribution<int32_t>(mean)(rng);
    }
    return spect;
}

std::string WriteSpectrum(const GrpSpectRec& spect, const std::string& name)
{
    MeasHeader header{};
    header.MsuName.assign("noisy");
    header.EneCalB = 0.03;
    const std::string path = testwin::folder("data") + "/" + name;
    EXPECT_EQ(files::XbmFileSave(path, spect, header), files::FileDone);
    return path;
}

// The "BackRemv" graph the button made of spect with the default settings while each channel of a background
// segment got its line's value at the channel before: the smoothed counts less that background, never below
// 0. Its sample points are those of today's background, where each line passes through its own points.
std::unique_ptr<GrpSpectRec> BackRemvWithLinesOneChannelEarly(const GrpSpectRec& spect)
{
    const files::FitSettingRec fit = files::SysParaDefaults().FitSetting;
    auto smooth = std::make_unique<GrpSpectRec>(spect);
    SmoothSpec(fit.SmoothPoints, smooth->Count, smooth->ChCount);
    auto back = std::make_unique<GrpSpectRec>(*smooth);
    peaks::CalBackGraund(fit.BackInterval, fit.BackTimes, back->Count, back->ChCount, {});
    const int I = fit.BackInterval;
    const int K = smooth->ChCount / I;
    for (int j = 0; j < K; ++j) {
        const std::array<double, 2> X{double(j * I), double((j + 1) * I)};
        const std::array<double, 2> Y{double(back->Count[j * I]), double(back->Count[(j + 1) * I])};
        std::array<double, 2> C{};
        peaks::FitLine(X, Y, C); // C[0] + C[1] * x is the line at x - 1
        for (int ch = j * I; ch < (j + 1) * I; ++ch)
            back->Count[ch] = RoundToInt32(PolyLinear(ch, C));
    }
    auto remv = std::make_unique<GrpSpectRec>(*smooth);
    for (int ch = 0; ch < MaxChannels; ++ch)
        remv->Count[ch] = std::max(smooth->Count[ch] - back->Count[ch], 0);
    return remv;
}

class AutoFitResultsWindowTest : public testwin::MainWindowTest {
protected:
    mainwin::frmKorvane& StartWith(const std::string& path)
    {
        auto& w = start();
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        SetDefaultPara();
        open(testwin::qpaths({path}));
        return w;
    }

    static std::vector<PinnedPeak> PeaksOfSlot(int16_t slot)
    {
        std::vector<PinnedPeak> peaks;
        const PkBlock& table = PkTable[slot];
        for (int16_t i = 0; i < table.PkCount; ++i) {
            const PkRec& r = table.PkRec[i];
            peaks.push_back({r.PosCh, r.Height, r.HalfWidth, r.Area});
        }
        return peaks;
    }
};

// Within rel of the larger magnitude.
void ExpectClose(double pinned, double actual, double rel, const char* what, size_t peak)
{
    EXPECT_LE(std::fabs(actual - pinned), rel * std::fmax(std::fabs(pinned), std::fabs(actual)))
        << what << " of peak " << peak << ": " << actual << " against " << pinned;
}

TEST_F(AutoFitResultsWindowTest, MultiPeakFitStaysAsPinned)
{
    const std::unique_ptr<GrpSpectRec> spect = NoisyPeaks();
    auto& w = StartWith(WriteSpectrum(*BackRemvWithLinesOneChannelEarly(*spect), "noisy_backremv.xbm"));
    const int16_t slot = GrpList[0].DataNo;
    testwin::pressKey(w, "tlbrOperation", "AllFit");
    const std::vector<PinnedPeak> peaks = PeaksOfSlot(slot);
    ASSERT_EQ(peaks.size(), MultiPeakPins.size());
    for (size_t i = 0; i < peaks.size(); ++i) {
        const PinnedPeak& pin = MultiPeakPins[i];
        ExpectClose(pin.PosCh, peaks[i].PosCh, 1e-12, "centre", i);
        ExpectClose(pin.Height, peaks[i].Height, 1e-12, "height", i);
        ExpectClose(pin.HalfWidth, peaks[i].HalfWidth, 1e-12, "half width", i);
        ExpectClose(pin.Area, peaks[i].Area, 1e-12, "area", i);
    }
}

// The express engine on the very graph its pins were taken on: the button searched the whole "BackRemv" and
// fitted every peak found, as "Fit" does over a region marked from the first channel to the last.
TEST_F(AutoFitResultsWindowTest, ExpressFitStaysAsPinned)
{
    const std::unique_ptr<GrpSpectRec> spect = NoisyPeaks();
    auto& w = StartWith(WriteSpectrum(*BackRemvWithLinesOneChannelEarly(*spect), "noisy_backremv.xbm"));
    ExpressFitMode = 1;
    const int16_t slot = GrpList[0].DataNo;
    w.show();
    testwin::markWithTheMouse(w, 0, GrpSpect[slot].ChCount - 1);
    testwin::pressKey(w, "tlbrRoiPeak", "Fit");
    const std::vector<PinnedPeak> peaks = PeaksOfSlot(slot);
    ASSERT_EQ(peaks.size(), ExpressPins.size());
    for (size_t i = 0; i < peaks.size(); ++i) {
        const PinnedPeak& pin = ExpressPins[i];
        EXPECT_EQ(peaks[i].PosCh, pin.PosCh) << "centre of peak " << i;
        EXPECT_EQ(peaks[i].Height, pin.Height) << "height of peak " << i;
        EXPECT_EQ(peaks[i].HalfWidth, pin.HalfWidth) << "half width of peak " << i;
        EXPECT_EQ(peaks[i].Area, pin.Area) << "area of peak " << i;
    }
}

// The button's express fit of today's "BackRemv": the background under each channel rose or fell by one
// slope step of its segment (on this falling background a count or two at the most), which moves the peaks
// the pins were taken on by less than 0.05 channel and 5 % of height, half width and area, and finds the same
// seventeen.
TEST_F(AutoFitResultsWindowTest, ExpressFitMovesOnlyWithTheBackground)
{
    const std::unique_ptr<GrpSpectRec> spect = NoisyPeaks();
    auto& w = StartWith(WriteSpectrum(*spect, "noisy.xbm"));
    ExpressFitMode = 1;
    w.commands().cmdAutoFit->click();
    const std::vector<PinnedPeak> peaks = PeaksOfSlot(GrpList[1].DataNo);
    ASSERT_EQ(peaks.size(), ExpressPins.size());
    for (size_t i = 0; i < peaks.size(); ++i) {
        const PinnedPeak& pin = ExpressPins[i];
        EXPECT_NEAR(peaks[i].PosCh, pin.PosCh, 0.05) << "centre of peak " << i;
        ExpectClose(pin.Height, peaks[i].Height, 0.05, "height", i);
        ExpectClose(pin.HalfWidth, peaks[i].HalfWidth, 0.05, "half width", i);
        ExpectClose(pin.Area, peaks[i].Area, 0.05, "area", i);
    }
}

} // namespace
