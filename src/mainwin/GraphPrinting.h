// Printing: the print command of the main window (the print options dialog, then the active graph window
// drawn into the preview window or onto the printer, a PDF file where no printer is set up), the print
// options the plot engine asks while it draws, and the shared dot size and dot step of printed plots.
// Every print ends the same way, whatever fails: the dialogs unloaded, the options cleared, the dot step
// put back, and a failure shown in a message.
#pragma once

#include "mainwin/PrintPage.h"
#include "mainwin/frmPrint.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mainwin {

class frmKorvane;

class GraphPrinting {
public:
    explicit GraphPrinting(frmKorvane& host);

    // The print command for graph-list entry GrpNo (0..9), whose name the dialog shows.
    void PrintGraph(int16_t GrpNo);

    // Boolean: a preview is being drawn (False outside a print command).
    int16_t PreViewPb() const { return options_.PreViewPb(); }
    // The dot size of printed plots: 0 until the first print, then the last one chosen.
    int16_t PrnDrawWidth() const { return prnDrawWidth_; }
    // The channel step of dot plots: 1 while a print draws, else what it was before.
    int16_t DotStep() const { return dotStep_; }

private:
    // The main window's view for a page of graph GrpNo.
    PrintView View(int16_t GrpNo) const;
    void Draw();
    void DrawPreview();
    void DrawOnPrinter();

    frmKorvane& host_;
    PrintOptions options_; // those of the print under way
    int16_t prnDrawWidth_ = 0;
    int16_t dotStep_ = 0;
};

} // namespace mainwin
