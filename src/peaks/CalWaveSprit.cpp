// Automatic peak search of a channel range.
#include "peaks/CalWaveSprit.h"

#include "store/Numeric.h"

#include <algorithm>

namespace peaks {

namespace {

// Acceptance threshold of a boundary-led candidate; the scale jumps between PeakThreshold 9 and 10.
double SearchThreshold(int PeakThreshold)
{
    const int T = PeakThreshold < 10 ? 100 * (20 - PeakThreshold) : 4 * (21 - PeakThreshold);
    return T <= 0 ? 40 : T;
}

// Filtered forms of the counts, indexed from 1 like the points; where a filter does not reach, S keeps the
// count and the derivatives stay 0.
struct SearchFilters {
    std::vector<double> Y, S, D2, D3;
    double maxS = 0;
};

SearchFilters FilterCounts(std::span<const double> Yin)
{
    const int N = static_cast<int>(Yin.size());
    SearchFilters F;
    F.Y.assign(static_cast<size_t>(N) + 1, 0);
    std::copy(Yin.begin(), Yin.end(), F.Y.begin() + 1);
    F.S = F.Y; // five-point quadratic smoothing inside, raw counts at both ends
    F.D2.assign(F.Y.size(), 0);
    F.D3.assign(F.Y.size(), 0);
    const auto& Y = F.Y;
    const auto at = [](int i) { return static_cast<size_t>(i); };

    for (int i = 3; i <= N - 3; ++i)
        F.S[at(i)] = (17 * Y[at(i)] + 12 * (Y[at(i - 1)] + Y[at(i + 1)]) - 3 * (Y[at(i - 2)] + Y[at(i + 2)])) / 35;
    for (int i = 1; i <= N; ++i)
        if (F.S[at(i)] > F.maxS)
            F.maxS = F.S[at(i)];
    for (int i = 5; i <= N - 4; ++i) {
        double sum = 0;
        for (int k = -4; k <= 4; ++k)
            sum += (3 * k * k - 20) * Y[at(i + k)];
        F.D2[at(i)] = sum;
    }
    for (int i = 9; i <= N - 8; ++i) {
        double sum = 0;
        for (int k = 1; k <= 4; ++k)
            sum += k * (F.D2[at(i + k)] - F.D2[at(i - k)]);
        F.D3[at(i)] = sum;
    }
    return F;
}

// Sign changes of the third derivative: -i where it turns positive (a candidate centre), +i where it turns
// negative (a boundary); a trailing centre is closed at N - 7.
std::vector<int> SignChanges(const std::vector<double>& D3, int N)
{
    std::vector<int> Z;
    double prev = D3[9];
    for (int i = 10; i <= N - 8; ++i) {
        double cur = D3[static_cast<size_t>(i)];
        if (cur == 0)
            cur = 0.01;
        if (cur * prev < 0)
            Z.push_back(cur > 0 ? -i : i);
        prev = cur;
    }
    if (!Z.empty() && Z.back() < 0)
        Z.push_back(N - 7);
    return Z;
}

void FillCandidateRecord(store::PkRec& rec, const PeakCandidate& cand, int Start, int n, int16_t FitFuncType)
{
    rec.FitValid = 0;
    rec.FuncType = FitFuncType;
    rec.Height = cand.Height;
    rec.PosCh = Start + cand.Center - 1;
    rec.HalfWidth = cand.Width;
    rec.GaussFrac = 1.0;
    rec.BgConst = 0;
    rec.BgSlope = 0;
    rec.Area = 0;
    const double r = store::RoundToInt32(2 * (1.8 * rec.HalfWidth)); // 1.8 full widths on each side
    double s = rec.PosCh - r;
    if (s < Start + 1)
        s = Start + 2;
    double e = rec.PosCh + r;
    if (e > Start + n)
        e = Start + n - 1;
    e = std::min<double>(e, store::MaxChannels - 1);
    rec.StartCh = store::RoundToInt16(s);
    rec.EndCh = store::RoundToInt16(e);
}

// The record made when the search finds nothing: the range's first highest count, narrowed to that peak in
// ranges of 500 channels and more; its window never reaches before the range.
void FillFallbackRecord(store::PkRec& rec, std::span<const double> Y, int Start, int16_t FitFuncType)
{
    const int n = static_cast<int>(Y.size());
    double height = 0;
    int top = 0; // index from 1; 0 when no count is above 0
    for (int i = 1; i <= n; ++i)
        if (Y[static_cast<size_t>(i - 1)] > height) {
            height = Y[static_cast<size_t>(i - 1)];
            top = i;
        }
    rec.FitValid = 0;
    rec.Height = height;
    rec.PosCh = top > 0 ? Start + top - 1 : 0;
    rec.HalfWidth = n / 6.0;
    rec.GaussFrac = 1.0;
    rec.Area = 0;
    rec.BgConst = 0;
    rec.BgSlope = 0;
    rec.FuncType = FitFuncType;
    rec.StartCh = static_cast<int16_t>(Start);
    rec.EndCh = static_cast<int16_t>(Start + n - 1);
    if (n < FallbackNarrowFrom || top == 0)
        return;

    double lowest = height;
    int end = -1;
    for (int i = top; i <= n; ++i) {
        const double y = Y[static_cast<size_t>(i - 1)];
        if (y < lowest) {
            lowest = y;
            end = Start + i - 1;
        } else if (end >= 0) {
            break;
        }
    }
    if (end < 0) // nothing falls after the highest point: keep the whole range
        return;
    rec.StartCh = static_cast<int16_t>(std::max<double>(2 * rec.PosCh - end, Start));
    rec.EndCh = static_cast<int16_t>(end);
    rec.HalfWidth = (end - rec.PosCh) / 3;
}

} // namespace

void FindPeakCandidates(std::span<const double> Y, int16_t PeakThreshold, std::vector<PeakCandidate>& P)
{
    P.clear();
    const int N = static_cast<int>(Y.size());
    if (N < MinSearchPoints)
        return;
    const double T = SearchThreshold(PeakThreshold);
    const SearchFilters F = FilterCounts(Y);
    const std::vector<int> Z = SignChanges(F.D3, N);
    const auto S = [&F](int i) { return F.S[static_cast<size_t>(i)]; };
    const auto z = [&Z](int j) { return Z[static_cast<size_t>(j - 1)]; };
    const int cnt = static_cast<int>(Z.size());

    int base = 1;
    for (int j = 1; j <= cnt; ++j) {
        if (z(j) < 0) {
            base = z(j + 1);
            if (j == 1) { // a centre without a left boundary
                const int c = -z(1);
                if (S(c) >= F.maxS / 15)
                    P.push_back({S(c), c, static_cast<double>(z(2) - c)});
            }
        } else if (j < cnt) {
            const int c = -z(j + 1);
            const int bL = z(j);
            const int bR = z(j + 2);
            if (F.D2[static_cast<size_t>(c)] <= 0) {
                const double w = std::max(c - bL, bR - c) / 4.0;
                if ((S(c) - S(base)) * w >= T)
                    P.push_back({S(c), c, w});
            }
        }
    }
}

int SearchPeaks(std::span<const int32_t> Counts, int16_t Start, int16_t N, int16_t PeakThreshold,
                int16_t FitFuncType, std::span<store::PkRec> Pk, const MessageSink& showMessage)
{
    if (Start < 0 || N <= 1)
        return 0;
    const int n = std::min(static_cast<int>(N), static_cast<int>(Counts.size()) - Start);
    if (n <= 1 || Pk.empty())
        return 0;
    std::vector<double> Y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Y[static_cast<size_t>(i)] = Counts[static_cast<size_t>(Start + i)];

    std::vector<PeakCandidate> P;
    FindPeakCandidates(Y, PeakThreshold, P);
    size_t count = P.size();
    if (count > static_cast<size_t>(store::MaxPeaks)) {
        if (showMessage)
            showMessage(MsgTooManyPeaks);
        count = store::MaxPeaks;
    }
    count = std::min(count, Pk.size());
    if (count == 0) {
        FillFallbackRecord(Pk[0], Y, Start, FitFuncType);
        return 1;
    }
    for (size_t q = 0; q < count; ++q)
        FillCandidateRecord(Pk[q], P[q], Start, n, FitFuncType);
    return static_cast<int>(count);
}

} // namespace peaks
