// The property sheet: a table of its number boxes (field, caption, patterns, range, group and place),
// filled from and stored into one data slot's header.
#include "files/frmProperty.h"

#include "files/CountUp.h"
#include "files/FileIo.h"
#include "files/FileZetrik.h"
#include "platform/DialogBuild.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/Validate.h"
#include "platform/ProgramFolder.h"
#include "platform/StartProgram.h"
#include "store/MainForm.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

#include <QFile>
#include <QGroupBox>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace files {

using platform::TwipsBox;
using store::MeasHeader;
using store::MeasureCondition;

namespace {

constexpr int ClientWidth = 14700;
constexpr int ClientHeight = 8100;
constexpr int RowStep = 390;
constexpr int RowHeight = 330;
constexpr int LabelWidth = 2160;
constexpr int BoxWidth = 1560;
constexpr int FirstRow = 300;
constexpr int SlitLabelWidth = 1440; // the slit group's two columns of boxes share its width
constexpr int SlitBoxWidth = 1320;
constexpr double KelvinOffset = 273.15;
// The quadratic term's six decimals, as the calibration dialog shows them, while shown and while edited.
constexpr const char* QuadTermSixDecimals = "##,###,##0.000000";
constexpr const char* QuadTermEditDecimals = "0.000000";

enum Group { Sample, Slit, Gonio, Press, Measure, Calib, GroupCount };

// Where each group stands and how many label columns its rows have before the boxes.
constexpr std::array<TwipsBox, GroupCount> GroupBoxes{{
    {120, 60, 4800, 3180},    // 1. Sample Infomation
    {5040, 60, 4740, 2760},   // 2. Slit condition
    {5040, 2880, 4740, 3480}, // 3. Goniometer condition
    {120, 3300, 4800, 3060},  // 4. Press condition
    {9900, 60, 4680, 7200},   // 5. Measurement
    {120, 240, 4440, 1740},   // its calibration, inside 5
}};

// What a box shows and which field it stands for. A box without a field is derived from others.
struct NumberField {
    const char* name;
    double MeasureCondition::*field; // nullptr: derived, shown only
    bool stored;                     // written back by StoreProperty
    bool notifies;                   // its edits count as a change of the sheet
    const char* label;
    const char* editPattern;
    const char* displayPattern;
    double min;
    double max;
    Group group;
    int16_t column; // the slit group's two columns; 0 elsewhere
};

// The lower bound of the range -limit .. limit.
constexpr double Sym(double limit) { return -limit; }

// In the order the sheet is filled: the heater boxes before the resistance, the kelvin box after the
// temperature, so that a freshly filled sheet shows the stored resistance.
const std::vector<NumberField>& Fields()
{
    using M = MeasureCondition;
    static const std::vector<NumberField> fields{
        {"imnCurrent", &M::RingCurrent, true, true, "Ring Current (mA)", "0.00", "##0.00", Sym(999.99), 999.99, Sample, 0},
        {"imnInV", &M::InSlitV, true, true, "Vertical(mm)", "0.000", "#0.000;(#0.000);Nothing", Sym(99.999), 99.999, Slit, 0},
        {"imnInH", &M::InSlitH, true, true, "Horizontal(mm)", "0.000", "#0.000;(#0.000);Nothing", Sym(99.999), 99.999, Slit, 0},
        {"imnInX", &M::InSlitX, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Slit, 0},
        {"imnInZ", &M::InSlitZ, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Slit, 0},
        {"imnInTY", &M::InSlitTY, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Slit, 0},
        {"imnReV", &M::ReSlitV, true, true, "", "0.000", "#0.000;(#0.000);Nothing", Sym(99.999), 99.999, Slit, 1},
        {"imnReH", &M::ReSlitH, true, true, "", "0.000", "#0.000;(#0.000);Nothing", Sym(99.999), 99.999, Slit, 1},
        {"imnReX", &M::ReSlitX, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Slit, 1},
        {"imnReZ", &M::ReSlitZ, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Slit, 1},
        {"imnReTY", &M::ReSlitTY, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Slit, 1},
        {"imnHGonioX", &M::HGonioX, true, true, "Horizontal Goniometer", "0.000", "#0.000", Sym(99.999), 99.999, Gonio, 0},
        {"imnHGonioY", &M::HGonioY, true, true, "Position(mm)", "0.000", "#0.000", Sym(99.999), 99.999, Gonio, 0},
        {"imnHGonioZ", &M::HGonioZ, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Gonio, 0},
        {"imnHGonioDAngle", &M::TwoTheta, true, true, "Diffraction angle 2θ(°)", "0.00000", "##0.00000", Sym(999.99999), 999.99999, Gonio, 0},
        {"imnVGonioX", &M::VGonioX, true, false, "Vertical Gonio position", "0.0", "##0.0", 0, 999.9, Gonio, 0},
        {"imnVGonioY", &M::VGonioY, true, false, "", "0.0", "##0.0", 0, 999.9, Gonio, 0},
        {"imnVGonioZ", &M::VGonioZ, true, false, "", "0.0", "##0.0", 0, 999.9, Gonio, 0},
        {"imnVGonioDAngle", &M::VGonioDAngle, true, false, "Diffraction angle(°)", "0.0", "##0.0", 0, 999.9, Gonio, 0},
        {"imnPressX", &M::PressX, true, true, "Position(mm)", "0.000", "#0.000", Sym(99.999), 99.999, Press, 0},
        {"imnPressY", &M::PressY, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Press, 0},
        {"imnPressZ", &M::PressZ, true, true, "", "0.000", "#0.000", Sym(99.999), 99.999, Press, 0},
        {"imnPressTZ", &M::PressTZ, true, true, "ΦZ(°)", "0.000", "#0.000", Sym(99.999), 99.999, Press, 0},
        {"imnLoad", &M::PressLoad, true, true, "Load(ton)", "0.0", "###0.0", 0, 9999.9, Press, 0},
        {"ImnPress", &M::Pressure, true, true, "Pressure(GPa)", "0.000", "##0.000", Sym(999.999), 999.999, Press, 0},
        {"imnRamStroke", &M::RamStroke, true, true, "Ram stroke(mm)", "0.00", "##0.00", Sym(999.99), 999.99, Press, 0},
        {"ImnTemp", &M::Temperature, true, true, "Temperature(℃)", "0.000", "###0.000", -KelvinOffset, 9999.999, Measure, 0},
        {"imnTempK", nullptr, false, true, "Temperature(K)", "0.000", "###0.000", Sym(9999.999), 9999.999, Measure, 0},
        {"imnCurrent2", &M::HeatCurrent, true, true, "Current(A)", "0.000", "###0.000", Sym(9999.999), 9999.999, Measure, 0},
        {"imnVolt", &M::HeatVolt, true, true, "Volt(V)", "0.000", "###0.000", Sym(9999.999), 9999.999, Measure, 0},
        {"imnPower", &M::HeatPower, true, true, "Power(W)", "0.000", "###0.000", Sym(9999.999), 9999.999, Measure, 0},
        {"imnRegistance", &M::HeatResistance, true, true, "Registance(mΩ)", "0.000", "#####0.000", Sym(999999.999), 999999.999, Measure, 0},
        {"imnMiriVolt", &M::IonChamber, true, true, "Ion Chamber (mV)", "0.000", "######0.000", Sym(9999999.999), 9999999.999, Measure, 0},
        {"imnCollimeterSize", &M::CollimatorSize, true, true, "Collimeter size(mm)", "0.000", "##0.000", Sym(999.999), 999.999, Measure, 0},
        {"imnCntRate", &M::CountRate, true, true, "Count Rate (cps)", "0.0", "####0.0", Sym(99999.9), 99999.9, Measure, 0},
        {"imnRealTime", &M::RealTime, false, true, "Real Time (Sec)", "0.00", "#####0.00", Sym(999999.99), 999999.99, Measure, 0},
        {"imnLiveTime", &M::LiveTime, false, true, "Live Time (Sec)", "0.00", "#####0.00", Sym(999999.99), 999999.99, Measure, 0},
        {"imnDeadTime", nullptr, false, true, "Dead Time (%)", "0.00", "#####0.00", Sym(999999.99), 999999.99, Measure, 0},
        {"imnEneCalA", &M::EneCalA, true, true, "a", "0.000000", "##,###,##0.000000", Sym(99999999.999999), 99999999.999999, Calib, 0},
        {"imnEneCalB", &M::EneCalB, true, true, "b", "0.000000", "##,###,##0.000000", Sym(99999999.999999), 99999999.999999, Calib, 0},
        {"imnEneCalC", &M::EneCalC, true, true, "c", QuadTermEditDecimals, QuadTermSixDecimals, Sym(99999999.99999), 99999999.99999, Calib, 0},
    };
    return fields;
}

// The dead time in percent of the real time (0 without real time).
double DeadTimePercent(const MeasHeader& h) { return h.RealTime != 0 ? (h.RealTime - h.LiveTime) / h.RealTime * 100 : 0; }

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// A fixed field's characters with NULs shown as blanks, as a field never written reads.
template <std::size_t N>
std::string Characters(const store::FixedText<N>& field)
{
    std::string text(field.raw());
    std::replace(text.begin(), text.end(), '\0', ' ');
    return store::fixedTextToUtf8(text);
}

// "yyyymmdd" as "yyyy/mm/dd" and "hhmmss" as "hh:mm.ss", character by character.
QString DateText(const std::string& d) { return utf8(d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2)); }
QString TimeText(const std::string& t) { return utf8(t.substr(0, 2) + ":" + t.substr(2, 2) + "." + t.substr(4, 2)); }

} // namespace

frmProperty::frmProperty(QWidget* parent) : QDialog(parent) { BuildControls(); }

void frmProperty::BuildControls()
{
    platform::designDialog(this, QStringLiteral("Property"), ClientWidth, ClientHeight);
    auto* sample = platform::placed(new QGroupBox(QStringLiteral("1. Sample Infomation"), this), GroupBoxes[Sample]);
    BuildTextBoxes(sample);
    BuildNumberBoxes(sample);
    const int top = ClientHeight - 600;
    cmdLabelPrint = platform::addButton(this, QStringLiteral("cmdLabelPrint"), QStringLiteral("LabelPrint"),
                                        TwipsBox{ClientWidth - 4320, top, 1320, 420});
    cmdOK = platform::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("SAVE"),
                                TwipsBox{ClientWidth - 2880, top, 1320, 420});
    cmdCan = platform::addButton(this, QStringLiteral("cmdCan"), QStringLiteral("EXIT"),
                                 TwipsBox{ClientWidth - 1440, top, 1320, 420});
    cmdLabelPrint->onClick([this] { cmdLabelPrint_Click(); });
    cmdOK->onClick([this] { cmdOK_Click(); });
    cmdCan->onClick([this] { cmdCan_Click(); });
    platform::leavesWindow(cmdCan, platform::LeftEntry::TakenIfValid);
}

void frmProperty::BuildTextBoxes(QGroupBox* group)
{
    const std::array<std::pair<platform::TextBox**, const char*>, 6> texts{{{&txtMsuName, "File Name"},
                                                                             {&txtSampName, "Sample Name"},
                                                                             {&txtOpDate, "Date"},
                                                                             {&txtOpTime, "Start Time"},
                                                                             {&txtOpName, "Operater"},
                                                                             {&txtMemo, "Comment"}}};
    const std::array<const char*, 6> names{"txtMsuName", "txtSampName", "txtOpDate", "txtOpTime", "txtOpName", "txtMemo"};
    for (size_t i = 0; i < texts.size(); ++i) {
        const int top = FirstRow + static_cast<int>(i) * RowStep;
        platform::addLabel(group, QString::fromLatin1(texts[i].second), TwipsBox{120, top, 1200, RowHeight});
        auto* box = platform::placed(new platform::TextBox(group), TwipsBox{1380, top, 3240, RowHeight});
        box->setObjectName(QString::fromLatin1(names[i]));
        box->onChange([this] { PropChanged_ = true; });
        *texts[i].first = box;
    }
    // The date and start time are shown only: they are never stored.
    txtOpDate->setReadOnly(true);
    txtOpTime->setReadOnly(true);
    txtMsuName->resize(platform::twipsToPixels(2160), txtMsuName->height());
    cmdIndent = platform::addButton(group, QStringLiteral("cmdIndent"), QStringLiteral("Count Up"),
                                    TwipsBox{3600, FirstRow - 30, 1020, RowHeight + 60});
    cmdIndent->onClick([this] { cmdIndent_Click(); });
}

void frmProperty::BuildNumberBoxes(QGroupBox* sample)
{
    std::array<QWidget*, GroupCount> groups{};
    groups[Sample] = sample;
    groups[Slit] = platform::placed(new QGroupBox(QStringLiteral("2. Slit condition"), this), GroupBoxes[Slit]);
    groups[Gonio] = platform::placed(new QGroupBox(QStringLiteral("3. Goniometer condition"), this), GroupBoxes[Gonio]);
    groups[Press] = platform::placed(new QGroupBox(QStringLiteral("4. Press condition"), this), GroupBoxes[Press]);
    groups[Measure] = platform::placed(new QGroupBox(QStringLiteral("5. Measurement"), this), GroupBoxes[Measure]);
    auto* calib = new QGroupBox(QStringLiteral("Energy Calibration Coefficents"), groups[Measure]);
    groups[Calib] = platform::placed(calib, GroupBoxes[Calib]);
    platform::addLabel(calib, QStringLiteral("Energy(keV)=a + bX + cX * cX   (X=Channel)"),
                       TwipsBox{120, FirstRow + 3 * RowStep, 4200, RowHeight});
    const int slitLeft = 120 + SlitLabelWidth;
    platform::addLabel(groups[Slit], QStringLiteral("Incident slit"), TwipsBox{slitLeft, 240, SlitBoxWidth, RowHeight});
    platform::addLabel(groups[Slit], QStringLiteral("Receiving slit"),
                       TwipsBox{slitLeft + SlitBoxWidth + 240, 240, SlitBoxWidth, RowHeight});

    // Rows are counted per group and column; the sample group's boxes follow its text boxes, the slit
    // group's rows start under the column titles and the measurement group's under the calibration.
    std::array<std::array<int, 2>, GroupCount> rows{};
    rows[Sample] = {6, 6};
    rows[Slit] = {1, 1};
    rows[Measure] = {5, 5};
    for (const NumberField& f : Fields()) {
        QWidget* group = groups[f.group];
        int& row = rows[f.group][static_cast<size_t>(f.column)];
        const int top = FirstRow + row * RowStep;
        ++row;
        const int labelWidth = f.group == Calib ? 300 : f.group == Slit ? SlitLabelWidth : LabelWidth - 120;
        if (*f.label)
            platform::addLabel(group, QString::fromUtf8(f.label), TwipsBox{120, top, labelWidth, RowHeight});
        const int width = f.group == Calib ? 3000 : f.group == Slit ? SlitBoxWidth : BoxWidth;
        const int left = 120 + labelWidth + f.column * (width + 240);
        platform::NumberBox* box =
            platform::addNumberBox(group, QString::fromLatin1(f.name), f.min, f.max, QString::fromLatin1(f.displayPattern),
                                   TwipsBox{left, top, width, RowHeight}, QString::fromLatin1(f.editPattern));
        if (f.notifies)
            box->onChange([this] { PropChanged_ = true; });
        numbers_[box->objectName()] = box;
    }
    numbers_.at(QStringLiteral("imnCurrent2"))->onChange([this] { RecomputeResistance(); });
    numbers_.at(QStringLiteral("imnVolt"))->onChange([this] { RecomputeResistance(); });
    platform::NumberBox* kelvin = numbers_.at(QStringLiteral("imnTempK"));
    platform::NumberBox* celsius = numbers_.at(QStringLiteral("ImnTemp"));
    celsius->onChange([kelvin, celsius, this] {
        PropChanged_ = true;
        kelvin->setValue(celsius->value() + KelvinOffset);
    });
    numbers_.at(QStringLiteral("imnEneCalC"))->onChange([this] {
        PropChanged_ = true;
        ShowQuadTermDigits();
    });
}

platform::NumberBox* frmProperty::numberBox(const QString& name) const
{
    const auto it = numbers_.find(name);
    return it == numbers_.end() ? nullptr : it->second;
}

void frmProperty::ShowQuadTermDigits()
{
    platform::NumberBox* box = numbers_.at(QStringLiteral("imnEneCalC"));
    const auto pattern = [box](std::string_view sixDecimals) {
        return QString::fromStdString(store::QuadTermPattern(box->value(), sixDecimals));
    };
    box->setEditFormat(pattern(QuadTermEditDecimals));
    box->setDisplayFormat(pattern(QuadTermSixDecimals));
}

void frmProperty::RecomputeResistance()
{
    PropChanged_ = true;
    const double current = numbers_.at(QStringLiteral("imnCurrent2"))->value();
    const double volt = numbers_.at(QStringLiteral("imnVolt"))->value();
    numbers_.at(QStringLiteral("imnRegistance"))->setValue(current != 0 ? volt / current * 1000 : 0);
}

void frmProperty::showEvent(QShowEvent* event)
{
    // Filled once: Qt activates the sheet again on every return of the focus, which must keep the edits.
    if (!filled_) {
        filled_ = true;
        SetValue();
    }
    QDialog::showEvent(event);
}

void frmProperty::SetFieldEnable()
{
    if (DataNo == 0) {
        for (auto& [name, box] : numbers_)
            box->setEnabled(true);
        numbers_.at(QStringLiteral("imnTempK"))->setEnabled(false);
        numbers_.at(QStringLiteral("imnRegistance"))->setEnabled(false);
    }
    for (const char* name : {"imnRealTime", "imnLiveTime", "imnDeadTime"})
        numbers_.at(QString::fromLatin1(name))->setEnabled(true);
    txtOpDate->clear();
    txtOpTime->clear();
}

void frmProperty::SetValue()
{
    if (!store::isDataSlot(DataNo))
        return;
    SetFieldEnable();
    const MeasHeader& h = store::GrpInfo[DataNo];
    FillText(txtMsuName, h.MsuName.raw());
    FillText(txtSampName, h.SampName.raw());
    FillText(txtOpName, h.OpName.raw());
    FillText(txtMemo, h.Memo.raw());
    txtOpDate->setText(DateText(Characters(h.OpDate)));
    txtOpTime->setText(TimeText(Characters(h.OpTime)));
    for (const NumberField& f : Fields()) {
        platform::NumberBox* box = numbers_.at(QString::fromLatin1(f.name));
        if (f.field)
            box->setValue(h.*(f.field));
        else if (box == numbers_.at(QStringLiteral("imnTempK")))
            box->setValue(h.Temperature + KelvinOffset);
        else
            box->setValue(DeadTimePercent(h));
    }
    KeepShownValues();
    PropChanged_ = false;
}

void frmProperty::KeepShownValues()
{
    for (const platform::TextBox* box : {txtMsuName, txtSampName, txtOpName, txtMemo})
        keptTexts_[box] = box->text();
    for (const auto& [name, box] : numbers_)
        keptNumbers_[box] = std::bit_cast<uint64_t>(box->value());
}

void frmProperty::FillText(platform::TextBox* box, std::string_view field)
{
    box->setText(utf8(FieldDisplayText(field)));
}

template <std::size_t N>
bool frmProperty::StoreText(const platform::TextBox* box, store::FixedText<N>& field) const
{
    if (box->text() == keptTexts_.at(box))
        return false;
    const std::string held(field.raw());
    field.assign(box->text().toStdString());
    return field.raw() != held;
}

bool frmProperty::StoreNumber(const platform::NumberBox* box, double& field) const
{
    const uint64_t value = std::bit_cast<uint64_t>(box->value());
    if (value == keptNumbers_.at(box))
        return false;
    const bool changed = value != std::bit_cast<uint64_t>(field);
    field = box->value();
    return changed;
}

bool frmProperty::StoreProperty()
{
    if (!store::isDataSlot(DataNo))
        return false;
    MeasHeader& h = store::GrpInfo[DataNo];
    bool changed = StoreText(txtMsuName, h.MsuName);
    changed |= StoreText(txtSampName, h.SampName);
    changed |= StoreText(txtOpName, h.OpName);
    changed |= StoreText(txtMemo, h.Memo);
    for (const NumberField& f : Fields()) {
        if (f.stored)
            changed |= StoreNumber(numbers_.at(QString::fromLatin1(f.name)), h.*(f.field));
    }
    KeepShownValues();
    return changed;
}

void frmProperty::StoreAndMarkProperty()
{
    // An edit lives in the record in memory until the graph is saved: exit and the commands that discard
    // graphs ask about it.
    if (StoreProperty())
        store::MarkGraphChanged(DataNo);
}

void frmProperty::cmdCan_Click()
{
    StoreAndMarkProperty();
    if (store::isDataSlot(DataNo))
        store::mainForm().SetText_txt2Theta(1, store::FormatNumber(store::GrpInfo[DataNo].TwoTheta, "0.00000"));
    hide();
}

void frmProperty::cmdOK_Click()
{
    StoreAndMarkProperty();
    if (!PropChanged_)
        return;
    if (platform::msgBox(QStringLiteral("Property is changed. Do you want to save this file?"),
                         platform::MsgButtons::YesNo, platform::MsgIcon::None, 1) != platform::MsgAnswer::Yes)
        return;
    // Unchanged only when the file was really written.
    if (store::mainForm().FileSave() == FileDone)
        PropChanged_ = false;
}

void frmProperty::cmdIndent_Click()
{
    if (const std::optional<std::string> name = CountUpName(txtMsuName->text().toStdString()))
        txtMsuName->setText(utf8(*name));
}

void frmProperty::cmdLabelPrint_Click()
{
    StoreAndMarkProperty();
    if (!store::isDataSlot(DataNo))
        return;
    // The label file first, so that the label program never reads an old one.
    const std::string labelFile = platform::mapWindowsPath(LabelFilePath);
    QFile::remove(QString::fromStdString(labelFile));
    if (XbmFileSave(labelFile, store::GrpSpect[DataNo], store::GrpInfo[DataNo]) != FileDone) {
        platform::msgBox(QStringLiteral("Failed Create Label File!"));
        return;
    }
    const std::string program = platform::programFile(LabelProgramName);
    if (!platform::startDetached(program) && !platform::startDetached(program + ".exe"))
        platform::msgBox(QStringLiteral("Label Print error"));
}

} // namespace files
