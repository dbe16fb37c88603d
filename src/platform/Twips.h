// Geometry in twips, as the windows are designed: 15 twips to a pixel (1440 to the inch at 96 dpi). For a
// top-level window the geometry is that of its client area.
#pragma once

class QWidget;

namespace platform {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel; halves away from zero.
int twipsToPixels(double twips);
int pixelsToTwips(int pixels);

int leftTwips(const QWidget* widget);
int topTwips(const QWidget* widget);
int widthTwips(const QWidget* widget);
int heightTwips(const QWidget* widget);

void setLeftTwips(QWidget* widget, int left);
void setTopTwips(QWidget* widget, int top);
// A negative size is refused (false) and changes nothing, as the platform refused it with an error.
bool setWidthTwips(QWidget* widget, int width);
bool setHeightTwips(QWidget* widget, int height);
// Places the widget; nothing moves when a size is negative.
bool moveTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace platform
