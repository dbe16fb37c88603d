// A drawing target that keeps its drawing in an image (Format_RGB32, 96 dpi): the retained picture behind a
// PictureBox, and the print preview. Drawing goes into the image at once; showing it is a plain copy.
#pragma once

#include "platform/PainterTarget.h"
#include "platform/Twips.h"

#include <QImage>

#include <memory>

namespace platform {

inline constexpr double ScreenDpi = 96.0;

class ImageTarget : public PainterTarget {
public:
    explicit ImageTarget(QSize pixels, TargetKind kind = TargetKind::Picture,
                         DefaultUnits units = DefaultUnits::Twips);
    ~ImageTarget() override;

    // A preview page of the given size in twips, at 15 twips to a pixel, white, units twips.
    static std::unique_ptr<ImageTarget> preview(int widthTwips, int heightTwips);

    // The drawing so far (painting is finished first).
    const QImage& image();

    // A new size keeps the drawing at the top-left, unscaled, and fills the rest with the back colour; a
    // user scale keeps its corners. The owner redraws.
    void resize(QSize pixels);

protected:
    // The size the image should have; a picture follows its widget, even while hidden.
    virtual QSize wantedSize() const { return image_.size(); }
    QSize devicePixels() const override { return wantedSize().expandedTo(QSize(1, 1)); }
    double dotsPerInch() const override { return ScreenDpi; }
    QPaintDevice* metricDevice() const override;
    QPainter* painter() override;
    bool supportsXor() const override { return true; }
    // As on the platform, a new back colour erases the picture.
    void onBackColorChanged() override { doCls(); }
    void endPainting();

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace platform
