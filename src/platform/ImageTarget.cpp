#include "platform/ImageTarget.h"

#include <QPainter>

namespace platform {

namespace {

constexpr int DotsPerMeter96 = 3780; // 96 dpi

QImage makeImage(QSize pixels, Rgb fill)
{
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    image.fill(toQColor(fill));
    return image;
}

} // namespace

ImageTarget::ImageTarget(QSize pixels, TargetKind kind, DefaultUnits units)
    : PainterTarget(kind, units), image_(makeImage(pixels, backColor()))
{
}

ImageTarget::~ImageTarget() { endPainting(); }

std::unique_ptr<ImageTarget> ImageTarget::preview(int widthTwips, int heightTwips)
{
    return std::make_unique<ImageTarget>(QSize(widthTwips / TwipsPerPixel, heightTwips / TwipsPerPixel),
                                         TargetKind::Preview, DefaultUnits::Twips);
}

QPaintDevice* ImageTarget::metricDevice() const { return const_cast<QImage*>(&image_); }

QPainter* ImageTarget::painter()
{
    resize(wantedSize());
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        forgetPainterState();
    }
    return painter_.get();
}

void ImageTarget::endPainting() { painter_.reset(); }

const QImage& ImageTarget::image()
{
    resize(wantedSize());
    endPainting();
    return image_;
}

void ImageTarget::resize(QSize pixels)
{
    pixels = pixels.expandedTo(QSize(1, 1));
    if (pixels == image_.size())
        return;
    endPainting();
    QImage resized = makeImage(pixels, backColor());
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
}

} // namespace platform
