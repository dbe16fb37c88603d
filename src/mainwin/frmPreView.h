// The preview window, captioned "PreView": a page drawn into it while it is hidden stays there and shows
// when it opens; its only control, "O K", hides it, which ends its modal show.
#pragma once

#include <QDialog>

namespace platform {
class CommandButton;
class DrawTarget;
class PictureBox;
} // namespace platform

namespace mainwin {

class frmPreView : public QDialog {
public:
    // Loads the window hidden, its page blank, in twips, its font "ＭＳ ゴシック" at 9 points.
    explicit frmPreView(QWidget* parent = nullptr);

    // The page that the preview is drawn into.
    platform::DrawTarget& page();

    platform::PictureBox* picPage;
    platform::CommandButton* cmdOK;
};

} // namespace mainwin
