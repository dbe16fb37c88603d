// The default parameter dialog: DefCal into its boxes on loading, back into DefCal on O K.
#include "mainwin/frmDispPara.h"

#include "platform/DialogBuild.h"
#include "platform/Fonts.h"
#include "store/NumberFormat.h"
#include "store/Store.h"

#include <QGroupBox>

namespace mainwin {

using platform::TwipsBox;
using store::DefCal;

namespace {

constexpr int ClientWidth = 5400;
constexpr int ClientHeight = 6600;
constexpr int RowHeight = 330;
constexpr int RowStep = 420;
constexpr int LabelWidth = 2100;
constexpr int BoxLeft = 2400;
constexpr int16_t CnstLinear = 0;
constexpr int16_t CnstQuadratic = 1;
constexpr const char* QuadTermSixDecimals = "##,###,##0.000000"; // the B box's pattern, and C's where it fits

// The three boxes under the mode frame: field, name, label.
struct BottomBox {
    platform::NumberBox* frmDispPara::*box;
    const char* name;
    const char* label;
};

} // namespace

frmDispPara::frmDispPara(QWidget* parent) : QDialog(parent)
{
    BuildControls();
    LoadFromDefCal();
}

void frmDispPara::BuildControls()
{
    platform::designDialog(this, QStringLiteral("Parameter Value"), ClientWidth, ClientHeight);
    BuildCalibration();
    BuildMode();
    const std::array<BottomBox, 3> bottom{{{&frmDispPara::imnAngle, "imnAngle", "2θ Angle (°)"},
                                           {&frmDispPara::ImnPress, "ImnPress", "Pressure(Kg/cm2)"},
                                           {&frmDispPara::ImnTemp, "ImnTemp", "Temperature(℃)"}}};
    int top = 4800;
    for (const BottomBox& b : bottom) {
        platform::addLabel(this, QString::fromUtf8(b.label), TwipsBox{240, top, LabelWidth, RowHeight});
        this->*b.box = platform::addNumberBox(this, QString::fromLatin1(b.name), 0, 999.9, QStringLiteral("##0.0"),
                                              TwipsBox{BoxLeft, top, 1200, RowHeight});
        top += RowStep;
    }
    cmdOK = platform::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("O K"),
                                TwipsBox{ClientWidth - 2640, ClientHeight - 540, 1080, 400});
    cmdCancel = platform::addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                    TwipsBox{ClientWidth - 1440, ClientHeight - 540, 1080, 400});
    cmdOK->onClick([this] { cmdOK_Click(); });
    platform::leavesWindow(cmdCancel, platform::LeftEntry::Dropped);
    cmdCancel->onClick([this] { hide(); });
}

void frmDispPara::BuildCalibration()
{
    fraEnergy_ = platform::placed(new QGroupBox(QStringLiteral("Enargy"), this), TwipsBox{120, 60, 5160, 2040});
    const std::array<const char*, 2> forms{"E=A+Bx", "E=A+Bx+Cx2"};
    for (int16_t j = 0; j < 2; ++j) {
        platform::CheckBox* box = chkCnst.add(fraEnergy_);
        box->setObjectName(QStringLiteral("chkCnst%1").arg(j));
        box->setText(QString::fromLatin1(forms[static_cast<size_t>(j)]));
        platform::placed(box, TwipsBox{120 + j * 2160, 300, 2040, RowHeight});
    }
    chkCnst.onClick([this](int16_t index) { chkCnst_Click(index); });
    const std::array<const char*, 3> names{"A =", "B =", "C ="};
    for (size_t i = 0; i < ImConst.size(); ++i) {
        const int top = 720 + static_cast<int>(i) * RowStep;
        platform::addLabel(fraEnergy_, QString::fromLatin1(names[i]), TwipsBox{240, top, 600, RowHeight});
        const bool isA = i == 0;
        ImConst[i] = platform::addNumberBox(fraEnergy_, QStringLiteral("ImConst%1").arg(i),
                                            isA ? -99999999.99999 : -99999999.999999,
                                            isA ? 99999999.99999 : 99999999.999999,
                                            QString::fromLatin1(isA ? "##,###,##0.00000" : QuadTermSixDecimals),
                                            TwipsBox{960, top, 3000, RowHeight});
    }
    ImConst[2]->onChange([this] { ShowQuadTermDigits(); });
}

void frmDispPara::ShowQuadTermDigits()
{
    const std::string pattern = store::QuadTermPattern(ImConst[2]->value(), QuadTermSixDecimals);
    ImConst[2]->setDisplayFormat(QString::fromStdString(pattern));
}

void frmDispPara::BuildMode()
{
    fraMeasur_ = platform::placed(new QGroupBox(QStringLiteral("Measur"), this), TwipsBox{120, 2220, 5160, 2460});
    platform::addLabel(fraMeasur_, QStringLiteral("Mode"), TwipsBox{120, 240, 900, RowHeight});
    const std::array<const char*, 4> captions{"Continue", "Real Time(sec): ", "Live Time(sec):",
                                              "Intensity(count):"};
    for (int16_t m = 0; m < 4; ++m) {
        const int top = 600 + m * RowStep;
        platform::OptionButton* option = optMode.add(fraMeasur_);
        option->setObjectName(QStringLiteral("optMode%1").arg(m));
        platform::placed(option, TwipsBox{120, top, 300, RowHeight});
        platform::addLabel(fraMeasur_, QString::fromLatin1(captions[static_cast<size_t>(m)]),
                           TwipsBox{480, top, 1800, RowHeight});
    }
    imnRealTime = platform::addNumberBox(fraMeasur_, QStringLiteral("imnRealTime"), -99999, 99999,
                                         QStringLiteral("####0"), TwipsBox{2280, 600 + RowStep, 1500, RowHeight});
    imnLiveTime = platform::addNumberBox(fraMeasur_, QStringLiteral("imnLiveTime"), -99999, 99999,
                                         QStringLiteral("####0"), TwipsBox{2280, 600 + 2 * RowStep, 1500, RowHeight});
    imnRoiCnt = platform::addNumberBox(fraMeasur_, QStringLiteral("imnRoiCnt"), 0, 999999999,
                                       QStringLiteral("########0"), TwipsBox{2280, 600 + 3 * RowStep, 1500, RowHeight});
}

void frmDispPara::LoadFromDefCal()
{
    const bool linear = DefCal.EneCalC == 0;
    chkCnst[CnstLinear]->setValue(linear ? 1 : 0);
    chkCnst[CnstQuadratic]->setValue(linear ? 0 : 1);
    ImConst[2]->setEnabled(!linear);
    // After the check boxes, whose handler may set C to 0.
    ImConst[0]->setValue(DefCal.EneCalA);
    ImConst[1]->setValue(DefCal.EneCalB);
    ImConst[2]->setValue(DefCal.EneCalC);
    // A mode without an option selects none; O K then keeps it.
    if (DefCal.MeasMode >= 0 && DefCal.MeasMode < optMode.count())
        optMode[DefCal.MeasMode]->setValue(true);
    imnRealTime->setValue(DefCal.RealTime);
    imnLiveTime->setValue(DefCal.LiveTime);
    imnRoiCnt->setValue(DefCal.PresetCount);
    imnAngle->setValue(DefCal.TwoTheta);
    ImnPress->setValue(DefCal.Pressure);
    ImnTemp->setValue(DefCal.Temperature);
}

void frmDispPara::chkCnst_Click(int16_t Index)
{
    if (chkCnst[Index]->value() != 1)
        return;
    chkCnst[static_cast<int16_t>(1 - Index)]->setValue(0);
    const bool quadratic = chkCnst[CnstQuadratic]->value() == 1;
    if (!quadratic)
        ImConst[2]->setValue(0);
    ImConst[2]->setEnabled(quadratic);
}

void frmDispPara::cmdOK_Click()
{
    DefCal.EneCalA = ImConst[0]->value();
    DefCal.EneCalB = ImConst[1]->value();
    DefCal.EneCalC = ImConst[2]->value();
    for (int16_t m = 0; m < optMode.count(); ++m)
        if (optMode[m]->value())
            DefCal.MeasMode = m;
    DefCal.RealTime = imnRealTime->value();
    DefCal.LiveTime = imnLiveTime->value();
    DefCal.PresetCount = imnRoiCnt->value();
    DefCal.TwoTheta = imnAngle->value();
    DefCal.Pressure = ImnPress->value();
    DefCal.Temperature = ImnTemp->value();
    ok_ = true;
    hide();
}

} // namespace mainwin
