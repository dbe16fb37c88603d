// Graph arithmetic: G1 = (Ga op1 k1) [op2 (Gb op3 k2)] channel by channel, computed in work records so that
// a result a count cannot hold leaves data slot 0 as it was.
#pragma once

#include "store/Records.h"

#include <cstdint>

namespace mainwin {

// Operator codes of the arithmetic; GrpOpNone only as the second-term operator.
inline constexpr int16_t GrpOpAdd = 0;
inline constexpr int16_t GrpOpSub = 1;
inline constexpr int16_t GrpOpMul = 2;
inline constexpr int16_t GrpOpDiv = 3;
inline constexpr int16_t GrpOpNone = 4;

// Dst = Src op K over Src's channels (a division by 0 gives 0), rounded half to even; Dst takes Src's channel
// count and keeps its counts above it. Throws store::OverflowError for a result a count cannot hold.
void GrpCalcConst(int16_t Op, const store::GrpSpectRec& Src, double K, store::GrpSpectRec& Dst);
// Dst = A op B over A's channels: exact integer +, -, x; division rounded half to even, 0 where B is 0. Dst
// takes A's channel count. Throws store::OverflowError for a result a count cannot hold.
void GrpCalcGrp(int16_t Op, const store::GrpSpectRec& A, const store::GrpSpectRec& B, store::GrpSpectRec& Dst);

// One expression: operands are data slots; Op2 GrpOpNone leaves out the second term.
struct GrpCalcTerms {
    int16_t SlotA = 0;
    int16_t Op1 = GrpOpMul;
    double K1 = 0;
    int16_t Op2 = GrpOpNone;
    int16_t SlotB = 0;
    int16_t Op3 = GrpOpMul;
    double K2 = 0;
};

// The expression into data slot 0 (its counts and channel count only); false, slot 0 unchanged, when a
// channel's result does not fit a count.
bool GrpCalcToSlot0(const GrpCalcTerms& Terms);

} // namespace mainwin
