#include "platform/Busy.h"

#include "platform/VectorState.h"

#include <QApplication>
#include <QCursor>

#include <utility>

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
} // namespace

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
