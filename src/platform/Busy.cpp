#include "platform/Busy.h"

#include "platform/NumericWork.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <ctime>
#include <utility>
#include <vector>

namespace platform {

BusyCursor::BusyCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(QCursor(shape)); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

ThrottledPump::ThrottledPump(std::function<void()> run, std::chrono::milliseconds interval, Clock now)
    : run_(std::move(run)), interval_(interval), now_(std::move(now))
{
}

void ThrottledPump::operator()()
{
    const auto now = now_();
    if (lastRun_ && now - *lastRun_ < interval_)
        return;
    lastRun_ = now;
    run_();
}

namespace {
int heldBack = 0;
int workRunning = 0;
std::vector<std::function<void()>> heldCalls;
} // namespace

EventsRunningWork::EventsRunningWork() { ++workRunning; }

EventsRunningWork::~EventsRunningWork()
{
    if (--workRunning > 0)
        return;
    // Not from here: the command that did the work is still running.
    for (std::function<void()>& call : std::exchange(heldCalls, {}))
        QTimer::singleShot(0, qApp, std::move(call));
}

bool EventsRunningWork::Running() { return workRunning > 0; }

void EventsRunningWork::After(std::function<void()> Call)
{
    if (Running())
        heldCalls.push_back(std::move(Call));
    else
        Call();
}

PumpHeldBack::PumpHeldBack() { ++heldBack; }

PumpHeldBack::~PumpHeldBack() { --heldBack; }

namespace {

// The fits ask hundreds of times per fit (once per data point): a clock read from memory, no faster than its
// tick of a few milliseconds.
std::chrono::steady_clock::time_point CoarseNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

std::chrono::nanoseconds CoarseTick()
{
    timespec tick{};
    clock_getres(CLOCK_MONOTONIC_COARSE, &tick);
    return std::chrono::seconds(tick.tv_sec) + std::chrono::nanoseconds(tick.tv_nsec);
}

void RunEvents()
{
    const NumericWork::Interruption events;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void pumpEvents()
{
    if (heldBack > 0)
        return;
    // Less a tick, so that the events never wait longer than the interval.
    static ThrottledPump pump(RunEvents,
                              std::chrono::duration_cast<std::chrono::milliseconds>(PumpInterval - CoarseTick()),
                              CoarseNow);
    pump();
}

} // namespace platform
