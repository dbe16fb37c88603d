#include "store/DrawSpectMarks.h"

#include "store/DrawTargetState.h"
#include "store/frmDialogMessage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace store {

using platform::DrawTarget;
using platform::Rgb;
using platform::rgb;

namespace {

constexpr Rgb PkMarkColor = rgb(255, 255, 0);
constexpr int TextModeLabel = 1;

DrawLists& ListsOf(int16_t win) { return WinLists[DataWin(win)]; }

bool isTrue(int16_t flag) { return flag != 0; }

// The listed entries of a table: Count limited to what the table holds.
std::span<const TextRec> Listed(std::span<const TextRec> tbl, int16_t count)
{
    return tbl.first(static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(tbl.size()))));
}

// The count a symbol stands on: its graph slot (in Y) at its channel, in the data window.
double SymbolCount(int16_t win, const TextRec& symbol)
{
    if (!isDrawSlot(symbol.Y))
        return 0;
    return DataCount(win, static_cast<int16_t>(symbol.Y), symbol.Ch);
}

QString DrawnText(const TextRec& rec)
{
    std::string text = rec.Text.toUtf8();
    text.erase(text.find_last_not_of(' ') + 1); // npos + 1 empties an all-blank text
    return QString::fromStdString(text);
}

// The count a text or a symbol label stands at, with the log scale rule.
double TextLevel(int16_t win, const TextRec& rec, int16_t mode)
{
    return AxisY(win, mode == TextModeLabel ? SymbolCount(win, rec) : rec.Y);
}

TextRec MakeText(int32_t y, int16_t ch, const std::string& text, int32_t color, int16_t fontSize)
{
    TextRec rec;
    rec.Y = y;
    rec.Ch = ch;
    rec.FontSize = fontSize;
    rec.Color = color;
    rec.Text.assign(text);
    return rec;
}

// Appends rec to a list of at most max entries; a full list is reported and keeps what it has.
bool Append(std::span<TextRec> tbl, int16_t& count, int max, const QString& fullMessage, const TextRec& rec)
{
    if (count < 0 || count >= max) {
        ShowGraphMessage(fullMessage);
        return false;
    }
    tbl[count] = rec;
    ++count;
    return true;
}

} // namespace

// ---- Peak marks ----

void DrawPkMarks(int16_t Win)
{
    if (!isDrawWin(Win) || !DrawWins[Win].PicWin)
        return;
    DrawTarget& target = *DrawWins[Win].PicWin;
    const DrawWinRec& data = DrawWins[DataWin(Win)]; // the ticks hang from the data window's top level
    const DrawLists& lists = ListsOf(Win);
    const double top = data.YMax;
    const double foot = top - (static_cast<double>(data.YMax) - data.YMin) / 30;
    const Rgb color = InkColor(PkMarkColor);
    SavedTargetState saved(&target);
    target.setDrawWidth(1);
    const int count = std::clamp<int>(lists.PkMarkCount, 0, PkMarkEntries);
    for (int i = 0; i < count; ++i) {
        const int16_t ch = lists.PkMarkCh[i];
        if (ch >= 0)
            PlotLine(Win, target, ch, foot, ch, top, color);
    }
}

std::optional<int16_t> InsertPkMark(int16_t Win, int16_t Ch)
{
    if (!isDrawWin(Win) || Ch >= MaxDrawCh)
        return std::nullopt;
    DrawLists& lists = ListsOf(Win);
    const int count = std::clamp<int>(lists.PkMarkCount, 0, MaxChSpan);
    if (count >= MaxChSpan)
        return std::nullopt; // full: inserting would push a listed mark out
    const auto listed = lists.PkMarkCh.begin() + count;
    // After the marks of an equal channel; the list is kept as it is, sorted or not.
    const auto at = std::find_if(lists.PkMarkCh.begin(), listed, [Ch](int16_t mark) { return mark > Ch; });
    const auto last = lists.PkMarkCh.begin() + MaxChSpan; // entry 8192 is never moved
    std::copy_backward(at, last - 1, last);
    *at = Ch;
    lists.PkMarkCount = static_cast<int16_t>(count + 1);
    return static_cast<int16_t>(at - lists.PkMarkCh.begin());
}

void SetPkMark(int16_t Win, int16_t I, int16_t Ch)
{
    if (!isDrawWin(Win) || Ch >= MaxDrawCh)
        return;
    DrawLists& lists = ListsOf(Win);
    if (I >= 0 && I <= lists.PkMarkCount && I < PkMarkEntries)
        lists.PkMarkCh[I] = Ch;
}

void DeletePkMark(int16_t Win, int16_t I, int16_t Redraw)
{
    if (!isDrawWin(Win))
        return;
    DrawLists& lists = ListsOf(Win);
    const auto last = lists.PkMarkCh.begin() + MaxChSpan; // entry 8192 is never touched
    if (I == -1) {
        std::fill(lists.PkMarkCh.begin(), last, int16_t{-1});
        lists.PkMarkCount = 0;
    } else if (I >= 0 && I < lists.PkMarkCount && I < MaxChSpan) {
        std::copy(lists.PkMarkCh.begin() + I + 1, last, lists.PkMarkCh.begin() + I); // 8191 keeps its value
        lists.PkMarkCount = static_cast<int16_t>(std::max(lists.PkMarkCount - 1, 0));
    } else {
        return; // not a mark of the list
    }
    if (isTrue(Redraw))
        RedrawWin(Win);
}

// ---- Texts ----

void AddText(int16_t Win, int32_t Y, int16_t Ch, const std::string& Text, int32_t Color, int16_t FontSize,
             int16_t Redraw)
{
    if (!isDrawWin(Win))
        return;
    DrawLists& lists = ListsOf(Win);
    if (Append(lists.TextTbl, lists.TextCount, MaxTexts, QStringLiteral("テキスト登録数オーバー"),
               MakeText(Y, Ch, Text, Color, FontSize))
        && isTrue(Redraw))
        DrawTexts(Win, lists.TextTbl, lists.TextCount, 0);
}

void ClearTexts(int16_t Win)
{
    if (!isDrawWin(Win))
        return;
    ListsOf(Win).TextCount = 0;
    RedrawWin(Win);
}

void DrawTexts(int16_t Win, std::span<const TextRec> Tbl, int16_t Count, int16_t Mode)
{
    if (!isDrawWin(Win) || !DrawWins[Win].PicWin)
        return;
    DrawTarget& target = *DrawWins[Win].PicWin;
    const DrawWinRec& w = DrawWins[Win];
    const double yMax = w.YMax;
    const double h30 = (yMax - w.YMin) / 30;
    // Measured once, in the font the target has before the entries set theirs.
    const double th = std::abs(target.textHeight(QStringLiteral("A")));
    SavedTargetState saved(&target);
    for (const TextRec& rec : Listed(Tbl, Count)) {
        target.setFontSize(rec.FontSize);
        target.setForeColor(InkColor(rec.Color));
        double y0 = TextLevel(Win, rec, Mode);
        if (y0 >= yMax)
            continue;
        if (y0 < 0)
            y0 = yMax - th / 4; // hangs from the top edge
        const QString text = DrawnText(rec);
        double x = rec.Ch, y = y0;
        if (Mode == TextModeLabel) { // centred on top of the symbol's tick
            x = rec.Ch - target.textWidth(text) / 2;
            y = y0 + h30 + th;
        }
        if (w.XStart <= rec.Ch && rec.Ch <= w.XEnd && y < yMax && TextInFrame(Win, target, text, x, y)) {
            target.setCurrentX(x);
            target.setCurrentY(PlotY(Win, y));
            target.print(text, platform::PrintEnd::SameLine);
        }
    }
}

// ---- Symbols ----

void AddSymbol(int16_t Win, int16_t Grp, int16_t Ch, const std::string& Text, int32_t Color, int16_t FontSize,
               int16_t Redraw)
{
    if (!isDrawWin(Win))
        return;
    DrawLists& lists = ListsOf(Win);
    if (Append(lists.SymTbl, lists.SymCount, MaxSymbols, QStringLiteral("シンボル登録数オーバー"),
               MakeText(Grp, Ch, Text, Color, FontSize))
        && isTrue(Redraw))
        DrawSymbols(Win, lists.SymTbl, lists.SymCount);
}

void ClearSymbols(int16_t Win)
{
    if (!isDrawWin(Win))
        return;
    ListsOf(Win).SymCount = 0;
    RedrawWin(Win);
}

void RedrawSymbols(int16_t Win)
{
    if (!isDrawWin(Win))
        return;
    const DrawLists& lists = ListsOf(Win);
    DrawSymbols(Win, lists.SymTbl, lists.SymCount);
}

void DrawSymbols(int16_t Win, std::span<const TextRec> Tbl, int16_t Count)
{
    if (!isDrawWin(Win) || !DrawWins[Win].PicWin)
        return;
    DrawTarget& target = *DrawWins[Win].PicWin;
    const DrawWinRec& w = DrawWins[Win];
    const double yMax = w.YMax;
    const double h = (yMax - w.YMin) / 30;
    for (const TextRec& rec : Listed(Tbl, Count)) {
        const double y0 = std::min(TextLevel(Win, rec, TextModeLabel), yMax);
        // The tick needs a channel strictly inside the range; the label does not.
        if (w.XStart < rec.Ch && rec.Ch < w.XEnd && y0 + h < yMax)
            PlotLine(Win, target, rec.Ch, y0, rec.Ch, y0 + h, InkColor(rec.Color));
    }
    DrawTexts(Win, Tbl, Count, TextModeLabel);
}

// ---- Channel colours ----

void SetChColor(int16_t Win, int16_t Grp, int16_t& Ch1, int16_t& Ch2, int32_t Color)
{
    if (!isDrawWin(Win) || Ch1 == Ch2 || Ch1 < 0 || Ch2 < 0)
        return;
    if (Ch1 > Ch2)
        std::swap(Ch1, Ch2);
    if (!isDrawSlot(Grp))
        return;
    auto& colors = DrawWins[DataWin(Win)].Slot[Grp].ChColor;
    const int last = std::min<int>(Ch2, MaxDrawCh);
    if (Ch1 <= last)
        std::fill(colors.begin() + Ch1, colors.begin() + last + 1, Color);
}

void ClearChColor(int16_t Win, int16_t Grp, int16_t& Ch1, int16_t& Ch2) { SetChColor(Win, Grp, Ch1, Ch2, 0); }

void ClearChColorAll(int16_t Win, int16_t Grp)
{
    if (!isDrawWin(Win) || !isDrawSlot(Grp))
        return;
    auto& colors = DrawWins[DataWin(Win)].Slot[Grp].ChColor;
    std::fill_n(colors.begin(), MaxChSpan, 0);
}

void DrawNop(int16_t, int16_t, int16_t) {}

} // namespace store
