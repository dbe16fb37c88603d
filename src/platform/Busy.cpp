#include "platform/Busy.h"

#include <QApplication>
#include <QCursor>

namespace platform {

BusyCursor::BusyCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(QCursor(shape)); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void pumpEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace platform
