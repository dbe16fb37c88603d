// The colour-table dialog: its buttons, its working copy of the table and the picker it opens.
#include "mainwin/frmSetColor.h"

#include "platform/ControlEvents.h"
#include "platform/DialogBuild.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"

namespace mainwin {

using platform::TwipsBox;

namespace {

constexpr int TableEntries = 22; // entries 0..21 are loaded and returned
constexpr int ColumnRows = 5;
constexpr int ColumnStep = 2400;
constexpr int LabelWidth = 1320;
constexpr int ButtonWidth = 840;
constexpr int RowStep = 480;
constexpr int RowHeight = 360;
constexpr int ClientWidth = 5 * ColumnStep + 120;
constexpr int ClientHeight = ColumnRows * RowStep + 900;
constexpr platform::Rgb White = platform::rgb(255, 255, 255);

const std::array<const char*, SetColorButtons> Labels{
    "Graph1", "Graph2", "Graph3", "Graph4", "Graph5", "Graph6", "Graph7", "Graph8",
    "Graph9", "Graph10", "Window1 Back", "Window2 Back", "ROI No Text", "ROI Line ", "Element Mark", "Peak Mark",
    "Peak Curve", "Fit Curve", "Zansa", "Base Form", "Window1 Back", "Window2 Back", "Expand Area"};

} // namespace

frmSetColor::frmSetColor(QWidget* parent) : QDialog(parent), picker(this)
{
    BuildControls();
}

void frmSetColor::BuildControls()
{
    platform::designDialog(this, QStringLiteral("Color Stetting"), ClientWidth, ClientHeight);
    for (int16_t i = 0; i < SetColorButtons; ++i) {
        const int left = 120 + (i / ColumnRows) * ColumnStep;
        const int top = 180 + (i % ColumnRows) * RowStep;
        platform::addLabel(this, QString::fromLatin1(Labels[static_cast<size_t>(i)]),
                           TwipsBox{left, top, LabelWidth, RowHeight});
        platform::CommandButton* button = cmdColor.add(this);
        button->setObjectName(QStringLiteral("cmdColor%1").arg(i));
        platform::placed(button, TwipsBox{left + LabelWidth + 60, top, ButtonWidth, RowHeight});
        ShowColor(i, White);
    }
    cmdColor.onClick([this](int16_t index) { cmdColor_Click(index); });
    const int buttonTop = ClientHeight - 600;
    cmdOk = platform::addButton(this, QStringLiteral("cmdOk"), QStringLiteral("O K"),
                                TwipsBox{ClientWidth - 2760, buttonTop, 1200, 420});
    cmdCansel = platform::addButton(this, QStringLiteral("cmdCansel"), QStringLiteral("Cancel"),
                                    TwipsBox{ClientWidth - 1440, buttonTop, 1200, 420});
    cmdOk->onClick([this] {
        ok_ = true;
        hide();
    });
    cmdCansel->onClick([this] { hide(); });
}

void frmSetColor::ShowColor(int16_t Index, int32_t Color)
{
    ColorCopy[static_cast<size_t>(Index)] = Color;
    platform::setBackColor(cmdColor[Index], Color);
}

void frmSetColor::SetTbl(std::span<const int32_t> Tbl)
{
    for (int16_t i = 0; i < TableEntries && i < static_cast<int16_t>(Tbl.size()); ++i)
        ShowColor(i, Tbl[static_cast<size_t>(i)]);
}

void frmSetColor::GetTbl(std::span<int32_t> Tbl) const
{
    for (size_t i = 0; i < TableEntries && i < Tbl.size(); ++i)
        Tbl[i] = ColorCopy[i];
}

void frmSetColor::cmdColor_Click(int16_t Index)
{
    picker.SelColor(ColorCopy[static_cast<size_t>(Index)]);
    platform::execModal(picker);
    ShowColor(Index, picker.SelColor());
}

} // namespace mainwin
