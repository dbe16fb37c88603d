#include "platform/NumericWork.h"

#include "platform/VectorState.h"

namespace platform {

namespace {

// Not the thread's CPU clock: reading that is a system call, which would weigh on a fit of a few microseconds.
std::chrono::nanoseconds Now() { return std::chrono::steady_clock::now().time_since_epoch(); }

thread_local int depth = 0;
thread_local std::chrono::nanoseconds started{};
thread_local std::chrono::nanoseconds total{};

} // namespace

NumericWork::NumericWork()
{
    if (depth++ == 0)
        started = Now();
    ClearUpperVectorState();
}

NumericWork::~NumericWork()
{
    if (--depth == 0)
        total += Now() - started;
}

std::chrono::nanoseconds NumericWork::Total() { return total; }

NumericWork::Interruption::Interruption() : inWork_(depth > 0)
{
    if (inWork_)
        begun_ = Now();
}

NumericWork::Interruption::~Interruption()
{
    // The stretch's start moves on by the time taken here, so its sum leaves it out.
    if (inWork_)
        started += Now() - begun_;
    ClearUpperVectorState();
}

} // namespace platform
