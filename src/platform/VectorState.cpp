#include "platform/VectorState.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

// Qt returns with them dirty, and every switch between our SSE code and the C library's AVX exp then pays.

#if defined(__x86_64__)
namespace {

// The only function built for AVX; it is never inlined into code that runs before the check.
[[gnu::target("avx"), gnu::noinline]] void ZeroUpperHalves() { _mm256_zeroupper(); }

bool ProcessorHasAvx()
{
    static const bool hasAvx = __builtin_cpu_supports("avx");
    return hasAvx;
}

} // namespace

void ClearUpperVectorStateIf(bool hasAvx)
{
    if (hasAvx)
        ZeroUpperHalves();
}

void ClearUpperVectorState() { ClearUpperVectorStateIf(ProcessorHasAvx()); }
#else
void ClearUpperVectorStateIf(bool) {}

void ClearUpperVectorState() {}
#endif

} // namespace platform
