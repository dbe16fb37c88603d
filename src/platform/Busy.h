// Long work in the one user-interface thread: the busy pointer while it runs, and letting queued events
// (painting, timers, posted calls) run in between without taking the user's input, so that no command can
// start inside the work.
#pragma once

#include <qnamespace.h>

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// Shows the pointer (the hourglass by default) over every window of the program until it is destroyed.
class BusyCursor {
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs run() at most once per interval of the clock now, the first call always; calls in between return at
// once, so that a loop calling it thousands of times pays for the events only every interval.
class ThrottledPump {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    ThrottledPump(std::function<void()> run, std::chrono::milliseconds interval, Clock now);
    // Runs the events when the interval since the last run has passed.
    void operator()();

private:
    std::function<void()> run_;
    std::chrono::milliseconds interval_;
    Clock now_;
    std::optional<std::chrono::steady_clock::time_point> lastRun_;
};

// How long pending events wait at most while long work runs.
inline constexpr std::chrono::milliseconds PumpInterval{15};

// Runs the pending events except the user's mouse and key input, about every PumpInterval and never later;
// nothing while a PumpHeldBack lives.
void pumpEvents();

// Work that lets events run (a fit): while one lives, a request that must not run inside it (the end of the
// program) is held with After and runs from the event loop once the last such work has ended.
class EventsRunningWork {
public:
    EventsRunningWork();
    ~EventsRunningWork();
    EventsRunningWork(const EventsRunningWork&) = delete;
    EventsRunningWork& operator=(const EventsRunningWork&) = delete;

    static bool Running();
    // Call runs after the work; at once when none runs.
    static void After(std::function<void()> Call);
};

// While one lives, pumpEvents runs no events: long work measured without its pump.
class PumpHeldBack {
public:
    PumpHeldBack();
    ~PumpHeldBack();
    PumpHeldBack(const PumpHeldBack&) = delete;
    PumpHeldBack& operator=(const PumpHeldBack&) = delete;
};

} // namespace platform
