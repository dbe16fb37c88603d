#include "platform/XorScratch.h"

#include <QPainter>

namespace platform {

XorScratch::XorScratch() = default;

XorScratch::~XorScratch() = default;

QPainter& XorScratch::painter(QSize size)
{
    if (!painter_ || image_.size() != size) {
        painter_.reset();
        image_ = QImage(size, QImage::Format_RGB32);
        image_.fill(Qt::black);
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *painter_;
}

void XorScratch::xorOnto(QImage& image, QRect bounds)
{
    bounds &= image_.rect() & image.rect();
    if (bounds.isEmpty() || !painter_)
        return;
    constexpr QRgb Black = 0xFF000000;
    uchar* const shapeBits = image_.bits();
    uchar* const targetBits = image.bits();
    const qsizetype shapeLine = image_.bytesPerLine(), targetLine = image.bytesPerLine();
    const int width = bounds.width();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        auto* shape = reinterpret_cast<QRgb*>(shapeBits + y * shapeLine) + bounds.left();
        auto* target = reinterpret_cast<QRgb*>(targetBits + y * targetLine) + bounds.left();
        for (int x = 0; x < width; ++x) {
            target[x] ^= shape[x] & 0x00FFFFFF; // the raster operation's exclusive-or, alpha kept
            shape[x] = Black;
        }
    }
}

} // namespace platform
