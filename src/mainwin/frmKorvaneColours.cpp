// A new colour table taken to what was given from the old one: the colours of the graphs already listed and
// of the windows.
#include "mainwin/frmKorvane.h"

#include "files/FilePara.h"
#include "platform/Buttons.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "store/DrawSpect.h"
#include "store/Store.h"

#include <algorithm>
#include <iterator>

namespace mainwin {

using files::SysPara;
using store::GrpList;

void frmKorvane::TakeNewColours(std::span<const int32_t> Before)
{
    const auto& table = SysPara.ColorTbl;
    const auto changed = [&](int entry) {
        return Before[static_cast<size_t>(entry)] != table[static_cast<size_t>(entry)];
    };
    bool recoloured = false;
    for (int16_t i = 0; i < store::MaxGraphs; ++i) {
        const int16_t slot = GrpList[i].DataNo;
        if (GrpList[i].State > 0 && slot >= 0 && slot < store::MaxGraphs && changed(files::ColorGraph0 + slot)) {
            RecolourGraph(i, table[static_cast<size_t>(files::ColorGraph0 + slot)]);
            recoloured = true;
        }
    }
    if (recoloured)
        GraphSel_Repl(false); // the list's colour cells

    const int windowEntries[] = {files::ColorWinBack0, files::ColorWinBack0 + 1, files::ColorBaseForm,
                                 files::ColorFrameBack0, files::ColorFrameBack0 + 1};
    if (std::none_of(std::begin(windowEntries), std::end(windowEntries), changed))
        return;
    ColourWindows();
    for (int16_t w = 0; w < 2; ++w)
        windows_->picGraph[w]->target().setBackColor(table[static_cast<size_t>(files::ColorWinBack0 + w)]);
    // A new back colour erases a picture: the graph windows and their scales are drawn again.
    for (int16_t w = 0; w < 2; ++w)
        YScaleDraw(w, true);
    XScaleDraw();
}

// The graph's list entry, check boxes and name boxes at once; its plot at the next redraw.
void frmKorvane::RecolourGraph(int16_t GrpNo, int32_t Color)
{
    GrpList[GrpNo].Color = Color;
    for (int16_t w = 0; w < 2; ++w) {
        store::DrawWins[w].Slot[GrpList[GrpNo].DataNo].GrpColor = Color;
        platform::setBackColor(selectors_->chkGrp[w * store::MaxGraphs + GrpNo], Color);
        if (selectors_->cboGrphSel[w]->listIndex() == GrpNo && !selectors_->itxtGraphName[w]->text().isEmpty())
            platform::setBackColor(selectors_->itxtGraphName[w], Color);
    }
}

} // namespace mainwin
