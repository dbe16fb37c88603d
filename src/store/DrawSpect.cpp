#include "store/DrawSpect.h"

#include <algorithm>

namespace store {

int16_t DataWin(int16_t win)
{
    return win == MirrorWin ? int16_t{0} : win;
}

void InitDrawLists()
{
    // In place: one window's lists are too large for a temporary on the stack.
    for (auto& lists : WinLists) {
        lists.PkMarkCh.fill(0);
        lists.PkMarkCount = 0;
        lists.TextTbl.fill(TextRec{});
        lists.TextCount = 0;
        lists.SymTbl.fill(TextRec{});
        lists.SymCount = 0;
    }
}

void ClearPkMarks(int16_t win)
{
    if (!isDrawWin(win))
        return;
    auto& lists = WinLists[DataWin(win)];
    std::fill(lists.PkMarkCh.begin(), lists.PkMarkCh.end() - 1, int16_t{-1});
    lists.PkMarkCount = 0;
}

} // namespace store
