#include "peaks/BackGraund.h"

#include "store/Numeric.h"
#include "store/PeakShape.h"

#include <algorithm>
#include <limits>

namespace peaks {

namespace {

// The sample points k*Interval of a spectrum of n channels; the point at channel n (when Interval divides
// n) lies past the data and stands in for the count of channel n - 1 as it was on entry.
class SamplePoints {
public:
    SamplePoints(std::span<int32_t> Spec, int n, int interval)
        : spec_(Spec), n_(n), interval_(interval), pastEnd_(Spec[static_cast<size_t>(n - 1)])
    {
    }
    int channel(int k) const { return k * interval_; }
    int64_t value(int k) const
    {
        const int ch = channel(k);
        return ch < n_ ? spec_[static_cast<size_t>(ch)] : pastEnd_;
    }

private:
    std::span<int32_t> spec_;
    int n_;
    int interval_;
    int32_t pastEnd_;
};

// One clipping pass: each inner sample point is lowered to the mean of its neighbours, left to right.
void ClipPass(std::span<int32_t> Spec, const SamplePoints& points, int K)
{
    for (int j = 0; j <= K - 2; ++j) {
        const double mean = static_cast<double>(points.value(j) + points.value(j + 2)) / 2;
        const int32_t m = store::RoundToInt32(mean);
        int32_t& middle = Spec[static_cast<size_t>(points.channel(j + 1))];
        if (middle > m)
            middle = m;
    }
}

void DrawSegment(std::span<int32_t> Spec, const SamplePoints& points, int j, int interval)
{
    const std::array<double, 2> X{static_cast<double>(points.channel(j)), static_cast<double>(points.channel(j + 1))};
    const std::array<double, 2> Y{static_cast<double>(points.value(j)), static_cast<double>(points.value(j + 1))};
    std::array<double, 2> C{};
    FitLine(X, Y, C);
    for (int i = 0; i < interval; ++i) {
        const int ch = points.channel(j) + i;
        Spec[static_cast<size_t>(ch)] = SaturatedCount(store::PolyLinear(ch + 1, C)); // the line at ch
    }
}

} // namespace

int32_t SaturatedCount(double v)
{
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return store::RoundToInt32(std::clamp(v, lowest, highest));
}

void CalBackGraund(int16_t Interval, int16_t Times, std::span<int32_t> Spec, int16_t N,
                   const MessageSink& showMessage)
{
    if (Interval <= 0) {
        if (showMessage)
            showMessage(MsgBackIntervalNotPositive);
        return;
    }
    if (Times <= 0) {
        if (showMessage)
            showMessage(MsgBackTimesNotPositive);
        return;
    }
    const int n = std::min(static_cast<int>(N), static_cast<int>(Spec.size()));
    if (n < Interval)
        return;
    const int K = n / Interval;
    const SamplePoints points(Spec, n, Interval);
    for (int pass = 0; pass < Times; ++pass)
        ClipPass(Spec, points, K);
    for (int j = 0; j <= K - 1; ++j)
        DrawSegment(Spec, points, j, Interval);
}

} // namespace peaks
