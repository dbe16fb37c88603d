// Exclusive-or drawing onto an RGB32 image at the cost of copy-mode drawing. This Qt hands every blend of
// more than about a hundred spans in a raster operation to a thread pool and waits for it, some 50 us a
// time, so one cursor line across a picture took up to 400 us. Instead a shape is drawn in copy mode onto
// a black scratch image and xored into the image pixel by pixel, as the raster operation does it. Shape by
// shape this gives QPainter's own pixels wherever QPainter blends every pixel of a shape once: solid
// lines, one-pixel dotted lines, dots and filled rectangles (not outlined rectangles or wide dotted
// lines, whose corners or dashes QPainter blends twice).
#pragma once

#include <QImage>
#include <QRect>

#include <memory>

class QPainter;

namespace platform {

class XorScratch {
public:
    XorScratch();
    ~XorScratch();
    XorScratch(const XorScratch&) = delete;
    XorScratch& operator=(const XorScratch&) = delete;

    // A painter on the scratch, which is black and of the given size; antialiasing off.
    QPainter& painter(QSize size);
    // Xors the scratch within bounds into image (RGB32, of the scratch's size) and blackens it there
    // again. Bounds must hold everything drawn since the last call. The image may be being painted on.
    void xorOnto(QImage& image, QRect bounds);

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace platform
