// The colour picker: its palette, its component bars and the colour it returns.
#include "mainwin/frmDialogColor.h"

#include "platform/ControlEvents.h"
#include "platform/DialogBuild.h"
#include "platform/Fonts.h"
#include "platform/ScrollBar.h"

#include <QLabel>

namespace mainwin {

using platform::Rgb;
using platform::TwipsBox;

namespace {

// Palette values as written red, green, blue in hexadecimal.
constexpr Rgb fromHex(uint32_t rrggbb)
{
    return platform::rgb(static_cast<int>(rrggbb >> 16) & 0xFF, static_cast<int>(rrggbb >> 8) & 0xFF,
                         static_cast<int>(rrggbb) & 0xFF);
}

constexpr int PaletteColumns = 12;
constexpr int SwatchStep = 360;
constexpr int SwatchSize = 300;
constexpr int PaletteLeft = 120;
constexpr int PaletteTop = 1140;
constexpr int NarrowWidth = PaletteLeft + PaletteColumns * SwatchStep + 120;
constexpr int RgbFrameWidth = 2040;
constexpr int ClientHeight = 3240;
constexpr int BarMax = 255;
constexpr int BarPage = 16;

void paint(QLabel* shape, Rgb color)
{
    shape->setAutoFillBackground(true);
    platform::setBackColor(shape, color);
}

} // namespace

const std::array<Rgb, 48> PickerPalette{
    fromHex(0xFFFFFF), fromHex(0xE0E0E0), fromHex(0xC0C0C0), fromHex(0x808080), fromHex(0x404040), fromHex(0x000000),
    fromHex(0xFFC0C0), fromHex(0xFF8080), fromHex(0xFF0000), fromHex(0xC00000), fromHex(0x800000), fromHex(0x400000),
    fromHex(0xFFE0C0), fromHex(0xFFC080), fromHex(0xFF8000), fromHex(0xC04000), fromHex(0x804000), fromHex(0x804040),
    fromHex(0xFFFFC0), fromHex(0xFFFF80), fromHex(0xFFFF00), fromHex(0xC0C000), fromHex(0x808000), fromHex(0x404000),
    fromHex(0xC0FFC0), fromHex(0x80FF80), fromHex(0x00FF00), fromHex(0x00C000), fromHex(0x008000), fromHex(0x004000),
    fromHex(0xC0FFFF), fromHex(0x80FFFF), fromHex(0x00FFFF), fromHex(0x00C0C0), fromHex(0x008080), fromHex(0x004040),
    fromHex(0xC0C0FF), fromHex(0x8080FF), fromHex(0x0000FF), fromHex(0x0000C0), fromHex(0x000080), fromHex(0x000040),
    fromHex(0xFFC0FF), fromHex(0xFF80FF), fromHex(0xFF00FF), fromHex(0xC000C0), fromHex(0x800080), fromHex(0x400040),
};

frmDialogColor::frmDialogColor(QWidget* parent) : QDialog(parent)
{
    BuildControls();
    ColorFormWidth = width();
}

void frmDialogColor::BuildControls()
{
    setWindowTitle(QStringLiteral("Color Selection"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(NarrowWidth), platform::twipsToPixels(ClientHeight));
    picSampl = platform::placed(new QLabel(this), TwipsBox{PaletteLeft, 120, 1800, 900});
    shpSetColor = platform::placed(new QLabel(this), TwipsBox{PaletteLeft + 2040, 120, 1800, 900});
    picSampl->setObjectName(QStringLiteral("picSampl"));
    shpSetColor->setObjectName(QStringLiteral("shpSetColor"));
    paint(shpSetColor, 0);
    for (int16_t k = 0; k < static_cast<int16_t>(PickerPalette.size()); ++k) {
        QLabel* swatch = picColor.add(this);
        swatch->setObjectName(QStringLiteral("picColor%1").arg(k));
        swatch->setFrameShape(QFrame::Box);
        paint(swatch, PickerPalette[static_cast<size_t>(k)]);
        platform::placed(swatch, TwipsBox{PaletteLeft + (k % PaletteColumns) * SwatchStep,
                                          PaletteTop + (k / PaletteColumns) * SwatchStep, SwatchSize, SwatchSize});
    }
    picColor.onClick([this](int16_t index) { picColor_Click(index); });
    BuildBars();
    const int buttonTop = ClientHeight - 540;
    cmdOther = platform::addButton(this, QStringLiteral("cmdOther"), QStringLiteral("Others..."),
                                   TwipsBox{PaletteLeft, buttonTop, 1320, 400});
    cmdSet = platform::addButton(this, QStringLiteral("cmdSet"), QStringLiteral("O K"),
                                 TwipsBox{NarrowWidth - 1440, buttonTop, 1200, 400});
    // Beyond the picker's first width, as the bars are.
    cmdCansel = platform::addButton(this, QStringLiteral("cmdCansel"), QStringLiteral("Cancel"),
                                    TwipsBox{NarrowWidth + 360, buttonTop, 1200, 400});
    cmdOther->onClick([this] { cmdOther_Click(); });
    cmdSet->onClick([this] { cmdSet_Click(); });
    cmdCansel->onClick([this] { cmdCansel_Click(); });
}

void frmDialogColor::BuildBars()
{
    fraRGB = platform::placed(new platform::Frame(this), TwipsBox{NarrowWidth, 120, RgbFrameWidth - 120, 2460});
    fraRGB->setObjectName(QStringLiteral("fraRGB"));
    // Left to right: blue, red, green.
    const std::array<std::pair<platform::ScrollBar**, QLabel**>, 3> bars{
        {{&vsbBlue, &shpColorB}, {&vsbRed, &shpColorR}, {&vsbGreen, &shpColorG}}};
    const std::array<const char*, 3> letters{"B", "R", "G"};
    for (size_t i = 0; i < bars.size(); ++i) {
        const int left = 120 + static_cast<int>(i) * 600;
        platform::addLabel(fraRGB, QString::fromLatin1(letters[i]), TwipsBox{left + 60, 60, 300, 300});
        auto* bar = platform::placed(new platform::ScrollBar(Qt::Vertical, fraRGB), TwipsBox{left, 360, 300, 1620});
        bar->setObjectName(QStringLiteral("vsb") + QString::fromLatin1(letters[i]));
        bar->setLargeChange(BarPage);
        bar->setMin(0);
        bar->setMax(BarMax);
        bar->onChange([this] { BarChanged(); });
        bar->onScroll([this] { BarChanged(); });
        *bars[i].first = bar;
        auto* shape = platform::placed(new QLabel(fraRGB), TwipsBox{left, 2040, 360, 300});
        paint(shape, 0);
        *bars[i].second = shape;
    }
}

void frmDialogColor::SelColor(Rgb Color)
{
    ColorSel = Color;
    paint(picSampl, Color);
    SetBars(Color);
}

void frmDialogColor::SetBars(Rgb Color)
{
    vsbRed->setValue(Color & 0xFF);
    vsbGreen->setValue((Color >> 8) & 0xFF);
    vsbBlue->setValue((Color >> 16) & 0xFF);
    BarChanged(); // also when no bar moved
}

void frmDialogColor::BarChanged()
{
    const Rgb red = platform::rgb(vsbRed->value(), 0, 0);
    const Rgb green = platform::rgb(0, vsbGreen->value(), 0);
    const Rgb blue = platform::rgb(0, 0, vsbBlue->value());
    paint(shpColorR, red);
    paint(shpColorG, green);
    paint(shpColorB, blue);
    composed_ = red + green + blue;
    paint(shpSetColor, composed_);
}

void frmDialogColor::picColor_Click(int16_t Index)
{
    SetBars(PickerPalette[static_cast<size_t>(Index)]);
    cmdSet_Click();
}

void frmDialogColor::cmdOther_Click()
{
    resize(ColorFormWidth + platform::twipsToPixels(RgbFrameWidth), height());
    cmdOther->setEnabled(false);
}

void frmDialogColor::cmdSet_Click()
{
    ColorSel = composed_;
    Close();
}

void frmDialogColor::cmdCansel_Click() { Close(); }

void frmDialogColor::Close()
{
    hide();
    resize(ColorFormWidth, height());
    cmdOther->setEnabled(true);
}

} // namespace mainwin
