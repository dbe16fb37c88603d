#include "platform/Busy.h"

#include "platform/VectorState.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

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

void pumpEvents()
{
    if (heldBack > 0)
        return;
    static ThrottledPump pump(
        [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            ClearUpperVectorState();
        },
        PumpInterval, [] { return std::chrono::steady_clock::now(); });
    pump();
}

} // namespace platform
