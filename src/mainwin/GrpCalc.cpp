// Graph arithmetic over the counts of the data slots.
#include "mainwin/GrpCalc.h"

#include "store/Numeric.h"
#include "store/Store.h"

#include <limits>
#include <memory>

namespace mainwin {

using store::GrpSpectRec;

namespace {

double ApplyConst(int16_t Op, double x, double K)
{
    switch (Op) {
    case GrpOpAdd: return x + K;
    case GrpOpSub: return x - K;
    case GrpOpMul: return x * K;
    case GrpOpDiv: return K == 0 ? 0 : x / K;
    default: return 0;
    }
}

int32_t ApplyGrp(int16_t Op, int32_t a, int32_t b)
{
    const int64_t wa = a;
    const int64_t wb = b;
    int64_t r = 0;
    switch (Op) {
    case GrpOpAdd: r = wa + wb; break;
    case GrpOpSub: r = wa - wb; break;
    case GrpOpMul: r = wa * wb; break;
    case GrpOpDiv: return b == 0 ? 0 : store::RoundToInt32(static_cast<double>(a) / static_cast<double>(b));
    default: return 0;
    }
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw store::OverflowError();
    return static_cast<int32_t>(r);
}

} // namespace

void GrpCalcConst(int16_t Op, const GrpSpectRec& Src, double K, GrpSpectRec& Dst)
{
    const int16_t n = Src.ChCount;
    for (int i = 0; i < n; ++i)
        Dst.Count[i] = store::RoundToInt32(ApplyConst(Op, static_cast<double>(Src.Count[i]), K));
    Dst.ChCount = n;
}

void GrpCalcGrp(int16_t Op, const GrpSpectRec& A, const GrpSpectRec& B, GrpSpectRec& Dst)
{
    const int16_t n = A.ChCount;
    for (int i = 0; i < n; ++i)
        Dst.Count[i] = ApplyGrp(Op, A.Count[i], B.Count[i]);
    Dst.ChCount = n;
}

bool GrpCalcToSlot0(const GrpCalcTerms& Terms)
{
    // The result starts as slot 0, so that channels above the result's count keep their values.
    auto result = std::make_unique<GrpSpectRec>(store::GrpSpect[0]);
    try {
        if (Terms.Op2 == GrpOpNone) {
            GrpCalcConst(Terms.Op1, store::GrpSpect[Terms.SlotA], Terms.K1, *result);
        } else {
            auto work = std::make_unique<std::array<GrpSpectRec, 2>>();
            GrpCalcConst(Terms.Op1, store::GrpSpect[Terms.SlotA], Terms.K1, (*work)[0]);
            GrpCalcConst(Terms.Op3, store::GrpSpect[Terms.SlotB], Terms.K2, (*work)[1]);
            GrpCalcGrp(Terms.Op2, (*work)[0], (*work)[1], *result);
        }
    } catch (const store::OverflowError&) {
        return false;
    }
    store::GrpSpect[0] = *result;
    return true;
}

} // namespace mainwin
