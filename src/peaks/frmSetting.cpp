#include "peaks/frmSetting.h"

#include "files/FilePara.h"
#include "platform/Buttons.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/Twips.h"
#include "platform/UpDown.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <optional>

namespace peaks {

namespace {

constexpr int16_t EnterKey = 13;

// Layout in twips: one row per setting in the frames, the buttons below.
constexpr int FrameLeft = 120, FrameWidth = 5400;
constexpr int RowTop = 300, RowStep = 420, RowHeight = 300;
constexpr int LabelLeft = 120, LabelWidth = 1800;
constexpr int BoxLeft = 2040, BoxWidth = 1200;
constexpr int ArrowLeft = BoxLeft + BoxWidth, ArrowWidth = 255;
constexpr int PeakRows = 8;
constexpr int PeakFrameHeight = RowTop + PeakRows * RowStep;
constexpr int LatticeFrameTop = 120 + PeakFrameHeight + 120, LatticeFrameHeight = RowTop + RowStep;
constexpr int ButtonTop = LatticeFrameTop + LatticeFrameHeight + 180, ButtonWidth = 1560, ButtonHeight = 420;
constexpr int ClientWidth = FrameLeft + FrameWidth + 120, ClientHeight = ButtonTop + ButtonHeight + 120;

QString Formatted(double value, const char* pattern)
{
    return QString::fromStdString(store::FormatNumber(value, pattern));
}

std::optional<double> ValueOf(const QString& text) { return store::ParseNumber(text.trimmed().toStdString()); }

std::optional<int16_t> Int16Of(const QString& text) { return store::ParseInt16(text.trimmed().toStdString()); }

// The threshold a box's text asks for: the fallback for no number, else the slider's nearest value.
int16_t ThresholdOf(const QString& text)
{
    const std::optional<double> value = ValueOf(text);
    if (!value)
        return ThresholdFallback;
    return store::RoundToInt16(std::clamp<double>(*value, ThresholdMin, ThresholdMax));
}

// A list entry for a stored value; a value the list has no entry for leaves it without a selection.
void SelectEntry(platform::ComboBox* list, int index)
{
    list->setListIndex(index >= 0 && index < list->listCount() ? index : -1);
}

// The stored value of a list: its selected index, or the value it had when nothing is selected.
int16_t EntryOr(const platform::ComboBox* list, int16_t kept, int16_t offset = 0)
{
    return list->listIndex() < 0 ? kept : static_cast<int16_t>(list->listIndex() + offset);
}

} // namespace

frmSetting::frmSetting(QWidget* parent)
    : QDialog(parent), fraPeakFitting(new QGroupBox(this)), fraLatticeFitting(new QGroupBox(this)),
      cboSmooth(new platform::ComboBox(fraPeakFitting)), lblFuncType(new QLabel(fraPeakFitting)),
      cboFuncType(new platform::ComboBox(fraPeakFitting)), lblThres(new QLabel(fraPeakFitting)),
      sldrThres(new QSlider(Qt::Horizontal, fraPeakFitting)), txtThres(new platform::TextBox(fraPeakFitting)),
      txtBackInterval(new platform::TextBox(fraPeakFitting)), txtBackTimes(new platform::TextBox(fraPeakFitting)),
      lblEACPS(new QLabel(fraPeakFitting)), txtEACPS(new platform::TextBox(fraPeakFitting)),
      lblISPPK(new QLabel(fraPeakFitting)), txtISPPK(new platform::TextBox(fraPeakFitting)),
      txtLambda(new platform::TextBox(fraPeakFitting)), txtJudgeRange(new platform::TextBox(fraLatticeFitting)),
      cmdDefault(new platform::CommandButton(this)), cmdOK(new platform::CommandButton(this)),
      cmdCansel(new platform::CommandButton(this))
{
    BuildControls();
    platform::onFormActivate(this, [this] { Form_Activate(); });
}

void frmSetting::ShowSettings(QWidget* parent)
{
    frmSetting dialog(parent);
    platform::execModal(dialog);
}

void frmSetting::BuildControls()
{
    setWindowTitle(QStringLiteral("Settings"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));
    fraPeakFitting->setTitle(QStringLiteral("Peak Fitting"));
    platform::moveTwips(fraPeakFitting, FrameLeft, 120, FrameWidth, PeakFrameHeight);
    fraLatticeFitting->setTitle(QStringLiteral("Lattice Fitting"));
    platform::moveTwips(fraLatticeFitting, FrameLeft, LatticeFrameTop, FrameWidth, LatticeFrameHeight);

    auto placeRow = [](QLabel* label, const QString& caption, QWidget* control, int row, int width = BoxWidth) {
        label->setText(caption);
        platform::moveTwips(label, LabelLeft, RowTop + row * RowStep, LabelWidth, RowHeight);
        platform::moveTwips(control, BoxLeft, RowTop + row * RowStep, width, RowHeight);
    };
    placeRow(new QLabel(fraPeakFitting), QStringLiteral("Smoothing Point"), cboSmooth, 0);
    placeRow(lblFuncType, QStringLiteral("Function type"), cboFuncType, 1);
    placeRow(lblThres, QStringLiteral("Peak threshold"), sldrThres, 2, 2400);
    placeRow(new QLabel(fraPeakFitting), QStringLiteral("BackInterval"), txtBackInterval, 3);
    placeRow(new QLabel(fraPeakFitting), QStringLiteral("BackTimes"), txtBackTimes, 4);
    placeRow(lblEACPS, QStringLiteral("BG Coefficient "), txtEACPS, 5);
    placeRow(lblISPPK, QStringLiteral("Peak Width(Ch)"), txtISPPK, 6);
    placeRow(new QLabel(fraPeakFitting), QStringLiteral("Lambda(for DAC）"), txtLambda, 7);
    placeRow(new QLabel(fraLatticeFitting), QStringLiteral("Judgment range"), txtJudgeRange, 0);
    platform::moveTwips(new QLabel(QStringLiteral("(dA)"), fraLatticeFitting), ArrowLeft + 60, RowTop, 600,
                        RowHeight);
    platform::moveTwips(txtThres, BoxLeft + 2520, RowTop + 2 * RowStep, 600, RowHeight);

    for (const char* entry : {"5 Point", "7 Point", "9 Point", "11 Point"})
        cboSmooth->addItem(QString::fromLatin1(entry));
    for (const char* entry : {"Gauss", "Lorentz", "Mix"})
        cboFuncType->addItem(QString::fromLatin1(entry));
    sldrThres->setRange(ThresholdMin, ThresholdMax);
    QObject::connect(sldrThres, &QSlider::valueChanged, this,
                     [this](int value) { txtThres->setText(QString::number(value)); });
    platform::onKeyPress(txtThres, [this](int16_t key) {
        if (key == EnterKey)
            txtThres_Enter();
    });

    constexpr int FirstArrowRow = 3; // BackInterval, BackTimes, BG Coefficient, Peak Width
    for (size_t i = 0; i < updArrows.size(); ++i) {
        updArrows[i] = new platform::UpDown(fraPeakFitting);
        platform::moveTwips(updArrows[i], ArrowLeft, RowTop + (FirstArrowRow + static_cast<int>(i)) * RowStep,
                            ArrowWidth, RowHeight);
    }

    const std::array<std::pair<platform::CommandButton*, const char*>, 3> buttons{
        {{cmdDefault, "Set Default"}, {cmdOK, "OK"}, {cmdCansel, "Cancel"}}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].first->setText(QString::fromLatin1(buttons[i].second));
        platform::moveTwips(buttons[i].first, FrameLeft + static_cast<int>(i) * (ButtonWidth + 360), ButtonTop,
                            ButtonWidth, ButtonHeight);
    }
    cmdDefault->onClick([this] {
        store::SetDefaultPara();
        ShowParas(true);
    });
    cmdOK->onClick([this] { cmdOK_Click(); });
    cmdCansel->onClick([this] { hide(); });
}

void frmSetting::Form_Activate()
{
    const files::FitSettingRec& fit = files::SysPara.FitSetting;
    sldrThres->setValue(fit.PeakThreshold);
    SelectEntry(cboFuncType, fit.FitFuncType - 1);
    SelectEntry(cboSmooth, fit.SmoothPoints);
    txtBackInterval->setText(QString::number(fit.BackInterval));
    txtBackTimes->setText(QString::number(fit.BackTimes));
    txtThres->setText(QString::number(sldrThres->value()));

    const bool multiPeak = store::ExpressFitMode == 0;
    for (QWidget* fitterControl : std::initializer_list<QWidget*>{lblEACPS, txtEACPS, lblISPPK, txtISPPK})
        fitterControl->setVisible(multiPeak);
    for (QWidget* expressControl : std::initializer_list<QWidget*>{lblThres, txtThres, sldrThres, lblFuncType, cboFuncType})
        expressControl->setVisible(!multiPeak);
    ShowParas(multiPeak);
}

void frmSetting::ShowParas(bool withFitter)
{
    if (withFitter) {
        txtEACPS->setText(Formatted(store::EACPS, "#0.00"));
        txtISPPK->setText(Formatted(store::ISPPK, "#0.00"));
    }
    txtLambda->setText(Formatted(store::Lambda, "#0.000000"));
    txtJudgeRange->setText(Formatted(store::JudgeRange, "#0.0000"));
}

void frmSetting::txtThres_Enter()
{
    const int16_t threshold = ThresholdOf(txtThres->text());
    txtThres->setText(QString::number(threshold));
    sldrThres->setValue(threshold);
}

void frmSetting::cmdOK_Click()
{
    files::FitSettingRec& fit = files::SysPara.FitSetting;
    fit.PeakThreshold = static_cast<int16_t>(sldrThres->value());
    fit.FitFuncType = EntryOr(cboFuncType, fit.FitFuncType, 1);
    fit.SmoothPoints = EntryOr(cboSmooth, fit.SmoothPoints);
    fit.BackInterval = Int16Of(txtBackInterval->text()).value_or(fit.BackInterval);
    fit.BackTimes = Int16Of(txtBackTimes->text()).value_or(fit.BackTimes);

    if (store::ExpressFitMode == 0) {
        const std::optional<double> eacps = ValueOf(txtEACPS->text());
        const std::optional<double> isppk = ValueOf(txtISPPK->text());
        if (eacps && isppk) {
            store::EACPS = *eacps;
            store::ISPPK = *isppk;
        }
    }
    store::Lambda = ValueOf(txtLambda->text()).value_or(store::Lambda);
    store::JudgeRange = ValueOf(txtJudgeRange->text()).value_or(store::JudgeRange);
    hide();
}

} // namespace peaks
