#include "calib/frmAtom.h"

#include "files/FilePara.h"
#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/DrawTarget.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectMarks.h"
#include "store/Store.h"
#include "store/Units.h"
#include "store/WindowStyle.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

#include <cmath>

namespace calib {

namespace {

constexpr int16_t PickMode = 1;
constexpr int16_t LastSyncedElement = 103; // activation and InitAtom leave 104.. alone
constexpr int16_t SymbolFontSize = 10;
constexpr double LastMarkCh = 8191;

// Layout in twips.
constexpr int GridLeft = 60, GridTop = 60, ColumnStep = 360, RowStep = 300;
constexpr int ButtonWidth = 375, ButtonHeight = 315;
constexpr int SeriesLeft = 420, LanthanideTop = 2220, ActinideTop = 2520;
constexpr int FrameTop = 2880, ClientWidth = 6660, ClientHeight = 3900;

constexpr std::array<const char*, AtomButtonCount> Symbols{
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br",
    "Kr", "Rb", "Sr", "Yt", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",
    "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu",
    "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Uq", "Up", "Uh", "Us"};

struct Place {
    int left, top;
};

Place GridPlace(int group, int period) { return {GridLeft + ColumnStep * (group - 1), GridTop + RowStep * (period - 1)}; }

// Where element n (1..107) stands in the table.
Place ElementPlace(int n)
{
    struct Run {
        int first, last, period, group;
    };
    static constexpr std::array<Run, 12> Runs{{{1, 1, 1, 1},
                                               {2, 2, 1, 18},
                                               {3, 4, 2, 1},
                                               {5, 10, 2, 13},
                                               {11, 12, 3, 1},
                                               {13, 18, 3, 13},
                                               {19, 36, 4, 1},
                                               {37, 54, 5, 1},
                                               {55, 56, 6, 1},
                                               {72, 86, 6, 4},
                                               {87, 88, 7, 1},
                                               {104, 107, 7, 4}}};
    if (n >= 57 && n <= 71)
        return {SeriesLeft + ColumnStep * (n - 57), LanthanideTop};
    if (n >= 89 && n <= 103)
        return {SeriesLeft + ColumnStep * (n - 89), ActinideTop};
    for (const Run& run : Runs)
        if (n >= run.first && n <= run.last)
            return GridPlace(run.group + n - run.first, run.period);
    return {0, 0};
}

struct Kind {
    const char* caption;
    platform::Rgb color;
};
constexpr platform::Rgb Red = platform::rgb(255, 128, 128), Cyan = platform::rgb(128, 255, 255),
                        Yellow = platform::rgb(255, 255, 192);
const std::array<Kind, LineKindCount> Kinds{{{"Kα2", Red},
                                             {"Kα1", Red},
                                             {"Kβ3", Cyan},
                                             {"Kβ1", Cyan},
                                             {"Kβ2", Cyan},
                                             {"Edg", Yellow},
                                             {"γ", Yellow},
                                             {"KAve", Red}}};

bool ValidElement(int16_t n) { return n >= 0 && n < AtomElementCount; }

} // namespace

frmAtom::frmAtom(QWidget* parent)
    : QDialog(parent), frmMode(new QGroupBox(this)), optEdit(new platform::OptionButton(frmMode)),
      optMark(new platform::OptionButton(frmMode)), cmdCancel(new platform::CommandButton(this))
{
    BuildControls();
    InitAtom();
    optMark->setValue(true);
    frmElement::Default();
    setEnergyPicker(this);
}

frmAtom::~frmAtom()
{
    if (energyPicker() == this)
        setEnergyPicker(nullptr);
}

void frmAtom::BuildControls()
{
    platform::setupForm(*this, QStringLiteral("Atom elements periodic Table"), ClientWidth, ClientHeight);
    BuildElementButtons();
    BuildLineKindButtons();

    frmMode->setObjectName(QStringLiteral("frmMode"));
    frmMode->setTitle(QStringLiteral("Mode"));
    platform::moveTwips(frmMode, 4020, FrameTop, 1200, 900);
    optEdit->setText(QStringLiteral("Edit"));
    optMark->setText(QStringLiteral("Mark"));
    platform::moveTwips(optEdit, 120, 240, 960, 270);
    platform::moveTwips(optMark, 120, 540, 960, 270);

    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("ＯK"));
    platform::moveTwips(cmdCancel, 5400, FrameTop + 240, 1080, 420);
    cmdCancel->onClick([this] { hide(); });
    platform::onFormActivate(this, [this] { Form_Activate(); });
}

void frmAtom::BuildElementButtons()
{
    const platform::Rgb violet = platform::rgb(255, 192, 255);
    for (int16_t n = 0; n < AtomButtonCount; ++n) {
        platform::ToggleButton* button = tglAtom.add(this);
        button->setObjectName(QStringLiteral("tglAtom%1").arg(n));
        if (n == 0) {
            platform::setBackColor(button, platform::rgb(255, 255, 255));
            platform::moveTwips(button, 510, 135, 135, 135);
            continue;
        }
        button->setText(QString::fromUtf8(Symbols.at(static_cast<size_t>(n))));
        platform::setBackColor(button, violet);
        const Place place = ElementPlace(n);
        platform::moveTwips(button, place.left, place.top, ButtonWidth, ButtonHeight);
    }
    const std::array<std::pair<const char*, Place>, 4> stars{{{" *", GridPlace(3, 6)},
                                                              {"**", GridPlace(3, 7)},
                                                              {" *", {GridLeft, LanthanideTop}},
                                                              {"**", {GridLeft, ActinideTop}}}};
    for (const auto& [text, place] : stars)
        platform::moveTwips(new QLabel(QString::fromLatin1(text), this), place.left + 60, place.top, 300, 300);
    tglAtom.onClick([this](int16_t n) { tglAtom_Click(n); });
    tglAtom.onDblClick([this](int16_t n) { tglAtom_DblClick(n); });
    tglAtom.onGotFocus([this](int16_t n) { tglAtom_GotFocus(n); });
}

void frmAtom::BuildLineKindButtons()
{
    auto* frame = new QGroupBox(QStringLiteral("Character"), this);
    frame->setObjectName(QStringLiteral("frmCharacter"));
    platform::moveTwips(frame, GridLeft, FrameTop, 3840, 900);
    for (int16_t k = 0; k < LineKindCount; ++k) {
        platform::ToggleButton* button = tglPkDisp.add(frame);
        button->setObjectName(QStringLiteral("tglPkDisp%1").arg(k));
        button->setText(QString::fromUtf8(Kinds.at(static_cast<size_t>(k)).caption));
        platform::setBackColor(button, Kinds.at(static_cast<size_t>(k)).color);
        platform::moveTwips(button, 120 + 450 * k, 300, 420, 420);
    }
    tglPkDisp.onClick([this](int16_t k) { tglPkDisp_Click(k); });
}

void frmAtom::DispMode(int16_t intNo)
{
    dispMode_ = intNo;
    const bool marker = intNo != PickMode;
    frmMode->setVisible(marker);
    cmdCancel->setVisible(marker);
    if (marker)
        optMark->setValue(true);
}

void frmAtom::ShowModal()
{
    if (isVisible()) {
        ShowTop();
        return;
    }
    platform::execModal(*this);
}

void frmAtom::ShowModeless()
{
    // Picking serves the calibration dialog, whose grid and buttons stay in sight beside the table.
    if (const auto* dialog = dynamic_cast<const QWidget*>(owner_); dialog && !isVisible())
        platform::placeBeside(*this, *dialog->window());
    show();
}

bool frmAtom::IsShown() const { return isVisible(); }

void frmAtom::ShowTop()
{
    raise();
    activateWindow();
}

void frmAtom::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isModal())
        reject(); // ends the modal display
    else
        hide();
}

void frmAtom::InitAtom()
{
    for (auto& win : elemMark_)
        for (auto& slot : win)
            std::fill(slot.begin(), slot.begin() + LastSyncedElement + 1, false);
    lineFlag_ = {};
    pickSel_ = {};
}

bool frmAtom::ValidTarget() const
{
    return winNo_ >= 0 && winNo_ < AtomWinCount && grpNo_ >= 0 && grpNo_ < AtomSlotCount;
}

bool frmAtom::ElemMark(int16_t win, int16_t slot, int16_t element) const
{
    return elemMark_.at(static_cast<size_t>(win)).at(static_cast<size_t>(slot)).at(static_cast<size_t>(element));
}

bool frmAtom::LineFlag(int16_t win, int16_t slot, int16_t element, int16_t kind) const
{
    return lineFlag_.at(static_cast<size_t>(win))
        .at(static_cast<size_t>(slot))
        .at(static_cast<size_t>(element))
        .at(static_cast<size_t>(kind));
}

template <class Cell>
void frmAtom::StoreForArrangement(Cell cell, bool value)
{
    if (!ValidTarget())
        return;
    if (store::WinStyle == store::WinStyleLineUp || store::WinStyle == store::WinStylePileUp)
        cell(winNo_) = value;
    else if (store::WinStyle == store::WinStyleExpanded)
        cell(0) = cell(1) = value;
}

void frmAtom::SetByWindow(platform::ToggleButton* button, bool down)
{
    const bool outer = windowChange_;
    windowChange_ = true;
    button->setValue(down ? 1 : 0);
    windowChange_ = outer;
}

void frmAtom::tglAtom_Click(int16_t n)
{
    if (updating_)
        return;
    curElem_ = n;
    const bool down = tglAtom[n]->value() != 0;
    StoreForArrangement([&](int16_t win) -> bool& { return elemMark_[win][grpNo_][n]; }, down);
    RedrawAtomMarks();
    RedrawSymbolsOfArrangement();
    if (optEdit->value() && ValidTarget()) {
        updating_ = true;
        tglAtom[n]->setValue(ElemMark(winNo_, grpNo_, n) ? 1 : 0);
        AtomSetElemNo();
        updating_ = false;
    }
}

void frmAtom::tglAtom_DblClick(int16_t n)
{
    if (!ValidTarget())
        return;
    updating_ = true;
    tglAtom[n]->setValue(ElemMark(winNo_, grpNo_, n) ? 1 : 0);
    AtomSetElemNo();
    updating_ = false;
}

void frmAtom::tglAtom_GotFocus(int16_t n)
{
    curElem_ = n;
    if (!ValidTarget())
        return;
    for (int16_t k = 0; k < LineKindCount; ++k)
        SetByWindow(tglPkDisp[k], LineFlag(winNo_, grpNo_, n, k));
}

void frmAtom::AtomSetElemNo()
{
    frmElement& record = frmElement::Default();
    record.ElemNo(curElem_);
    platform::execModal(record);
    ShowTop();
}

void frmAtom::PickLine(int16_t k)
{
    LineSelectionRow& row = pickSel_.at(static_cast<size_t>(curElem_));
    row.at(static_cast<size_t>(k)) = -1;
    bool found = false;
    const double energy = frmElement::Default().Energy(curElem_, pickSel_, &found);
    row.at(static_cast<size_t>(k)) = 0;
    if (!found)
        return;
    energy_ = energy;
    elementName_ = frmElement::Default().ElementName();
    if (owner_)
        owner_->EntEnargy();
}

void frmAtom::tglPkDisp_Click(int16_t k)
{
    const bool down = tglPkDisp[k]->value() != 0;
    if (dispMode_ == PickMode && down && !windowChange_ && ValidElement(curElem_))
        PickLine(k);
    StoreForArrangement([&](int16_t win) -> bool& { return lineFlag_[win][grpNo_][curElem_][k]; }, down);
    RedrawAtomMarks();
    RedrawSymbolsOfArrangement();
}

void frmAtom::Form_Activate()
{
    if (dispMode_ == PickMode) {
        frmMode->hide();
        cmdCancel->hide();
    }
    if (!ValidTarget())
        return;
    const int16_t chosen = curElem_; // the syncing presses below move it
    for (int16_t n = 1; n <= LastSyncedElement; ++n)
        SetByWindow(tglAtom[n], ElemMark(winNo_, grpNo_, n));
    if (const int16_t n = FocusOnReturn(chosen); n > 0) {
        tglAtom[n]->setFocus();
        tglAtom_GotFocus(n); // the focus may not arrive while the window is not active
    }
}

// The element the user chose last while its button is down, so that the next line-kind press picks its
// line; else the lowest-numbered element that is down; 0 for none.
int16_t frmAtom::FocusOnReturn(int16_t chosen) const
{
    const auto down = [this](int16_t n) { return tglAtom[n]->value() != 0; };
    if (chosen > 0 && chosen < AtomButtonCount && down(chosen))
        return chosen;
    for (int16_t n = 1; n < AtomButtonCount; ++n)
        if (down(n))
            return n;
    return 0;
}

void frmAtom::DrawAtomLines(int16_t win, int16_t slot, int16_t element)
{
    if (element == 0) // the blank button stands for no element
        return;
    std::array<double, LineKindCount> values{};
    std::array<QString, LineKindCount> names;
    frmElement::Default().GetSymbol(element, values, names);
    const store::EneCoef coef = store::GetEneCoef(store::GrpInfo.at(static_cast<size_t>(slot)));
    for (int16_t k = 0; k < LineKindCount; ++k) {
        const double energy = values.at(static_cast<size_t>(k));
        if (!LineFlag(win, slot, element, k) || energy == 0)
            continue;
        const double ch = std::rint(store::EneToCh(energy, coef) - 1); // a 1-based position to a channel
        if (!(ch >= 0 && ch <= LastMarkCh))
            continue;
        store::AddSymbol(win, slot, static_cast<int16_t>(ch), names.at(static_cast<size_t>(k)).toStdString(),
                         files::SysPara.ColorTbl[files::ColorElementMark], SymbolFontSize, 0);
    }
}

void frmAtom::RedrawAtomMarks()
{
    switch (store::WinStyle) {
    case store::WinStyleLineUp:
        store::ClearSymbols(0);
        for (int16_t s = 0; s < AtomSlotCount; ++s)
            for (int16_t e = 0; e < AtomButtonCount; ++e)
                if (ElemMark(0, s, e))
                    DrawAtomLines(0, s, e);
        break;
    case store::WinStyleExpanded:
        store::ClearSymbols(0);
        store::ClearSymbols(1);
        for (int16_t s = 0; s < AtomSlotCount; ++s)
            for (int16_t e = 0; e < AtomButtonCount; ++e)
                for (int16_t w = 0; w < AtomWinCount; ++w)
                    if (ElemMark(w, s, e))
                        DrawAtomLines(w, s, e);
        break;
    case store::WinStylePileUp:
        // Window 0 shows slot 0's marks; window 1's slot 1 marks go where WinNo and GrpNo point.
        store::ClearSymbols(0);
        store::ClearSymbols(1);
        for (int16_t e = 0; e < AtomButtonCount; ++e) {
            if (ElemMark(0, 0, e))
                DrawAtomLines(0, 0, e);
            if (ElemMark(1, 1, e) && ValidTarget())
                DrawAtomLines(winNo_, grpNo_, e);
        }
        break;
    default:
        break;
    }
}

void frmAtom::RedrawSymbolsOfArrangement()
{
    if (store::WinStyle == store::WinStyleLineUp || store::WinStyle == store::WinStylePileUp) {
        if (ValidTarget())
            store::RedrawSymbols(winNo_);
    } else if (store::WinStyle == store::WinStyleExpanded) {
        store::RedrawSymbols(0);
        store::RedrawSymbols(1);
    }
}

} // namespace calib
