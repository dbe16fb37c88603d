// Kept apart from the formatter itself, whose names clash with Qt's keyword macros.
#include "store/NumberFormat.h"

#include "platform/NumberText.h"

namespace store {

void InstallNumberFormatter()
{
    platform::setNumberFormatter([](double value, const QString& pattern) {
        return QString::fromStdString(FormatNumber(value, pattern.toStdString()));
    });
}

} // namespace store
