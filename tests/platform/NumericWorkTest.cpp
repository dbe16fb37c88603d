// The time summed for numeric work: what the fit benchmark compares inside and outside the program.
#include "platform/NumericWork.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using platform::NumericWork;

// Keeps the processor busy for at least d, as numeric work would.
void BusyFor(std::chrono::nanoseconds d)
{
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) {
    }
}

std::chrono::nanoseconds Summed(void (*work)())
{
    const std::chrono::nanoseconds before = NumericWork::Total();
    work();
    return NumericWork::Total() - before;
}

// Margins are wide: the checks are on what is counted, not on speed.
TEST(NumericWorkTest, SumsTheOutermostStretchLessItsInterruptions)
{
    const struct {
        const char* name;
        void (*work)();
        std::chrono::nanoseconds least, most;
    } cases[] = {
        {"one stretch",
         [] {
             const NumericWork fit;
             BusyFor(5ms);
         },
         5ms, 60ms},
        {"a stretch inside another, counted once",
         [] {
             const NumericWork fit;
             BusyFor(5ms);
             const NumericWork search;
             BusyFor(5ms);
         },
         10ms, 80ms},
        {"an interruption left out",
         [] {
             const NumericWork fit;
             BusyFor(5ms);
             {
                 const NumericWork::Interruption events;
                 BusyFor(100ms);
             }
             BusyFor(5ms);
         },
         10ms, 100ms},
        {"nothing outside a stretch",
         [] {
             BusyFor(5ms);
             const NumericWork::Interruption events;
             BusyFor(5ms);
         },
         0ns, 0ns},
    };
    for (const auto& c : cases) {
        const std::chrono::nanoseconds counted = Summed(c.work);
        EXPECT_GE(counted, c.least) << c.name;
        EXPECT_LE(counted, c.most) << c.name;
    }
}

TEST(NumericWorkTest, AsNumericWorkGivesBackTheResult)
{
    const std::chrono::nanoseconds before = NumericWork::Total();
    const int peaks = platform::AsNumericWork([] {
        BusyFor(1ms);
        return 7;
    });
    EXPECT_EQ(peaks, 7);
    EXPECT_GE(NumericWork::Total() - before, 1ms);
}

} // namespace
