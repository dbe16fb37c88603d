#include "platform/Twips.h"

#include <QWidget>

#include <cmath>

namespace platform {

int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

int leftTwips(const QWidget* widget) { return pixelsToTwips(widget->x()); }
int topTwips(const QWidget* widget) { return pixelsToTwips(widget->y()); }
int widthTwips(const QWidget* widget) { return pixelsToTwips(widget->width()); }
int heightTwips(const QWidget* widget) { return pixelsToTwips(widget->height()); }

void setLeftTwips(QWidget* widget, int left) { widget->move(twipsToPixels(left), widget->y()); }

void setTopTwips(QWidget* widget, int top) { widget->move(widget->x(), twipsToPixels(top)); }

bool setWidthTwips(QWidget* widget, int width)
{
    if (width < 0)
        return false;
    widget->resize(twipsToPixels(width), widget->height());
    return true;
}

bool setHeightTwips(QWidget* widget, int height)
{
    if (height < 0)
        return false;
    widget->resize(widget->width(), twipsToPixels(height));
    return true;
}

bool moveTwips(QWidget* widget, int left, int top, int width, int height)
{
    if (width < 0 || height < 0)
        return false;
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return true;
}

} // namespace platform
