// Saves the drawing state of a target that the overlays and annotations change (draw mode, line width,
// foreground colour, font size) and puts it back when the scope ends. A missing target is allowed.
#pragma once

#include "platform/DrawTarget.h"

namespace store {

class SavedTargetState {
public:
    explicit SavedTargetState(platform::DrawTarget* target) : target_(target)
    {
        if (!target_)
            return;
        mode_ = target_->drawMode();
        width_ = target_->drawWidth();
        fore_ = target_->foreColor();
        fontSize_ = target_->fontSize();
    }
    ~SavedTargetState()
    {
        if (!target_)
            return;
        target_->setDrawMode(mode_);
        target_->setDrawWidth(width_);
        target_->setForeColor(fore_);
        target_->setFontSize(fontSize_);
    }
    SavedTargetState(const SavedTargetState&) = delete;
    SavedTargetState& operator=(const SavedTargetState&) = delete;

private:
    platform::DrawTarget* target_;
    platform::DrawMode mode_ = platform::DrawMode::Copy;
    int16_t width_ = 1;
    platform::Rgb fore_ = 0;
    double fontSize_ = 0;
};

} // namespace store
