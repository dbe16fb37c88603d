// The calibration lines: the choice between the default calibration and the graph's own, their formulas,
// and the default 2θ box.
#include "mainwin/CalibrationLines.h"

#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QFontMetrics>
#include <QLabel>

namespace mainwin {

using namespace store;

namespace {

constexpr platform::Rgb SelectedSourceColor = platform::rgb(255, 0, 0);
constexpr const char* TwoThetaPattern = "0.00000";

// A calibration line's formula until the first one is written.
const QString NoFormula = QString(31, QLatin1Char('-'));

// The calibration frame under the X scale strip, measured from the window's bottom edge, and inside it.
constexpr TwipsRect CalibrationFrame{7530, 1035, 6255, 1005};
constexpr TwipsRect CalibrationCaption{120, 30, 1800, 240};
constexpr int CalibrationRowTop = 300;
constexpr int CalibrationRowStep = 330;
constexpr TwipsRect SourceOption{120, 0, 1100, 300};
constexpr TwipsRect Formula{1260, 0, 3900, 300};
constexpr TwipsRect TwoThetaBox{5200, 0, 1000, 300};
// A formula wider than its label is drawn smaller, down to this size, rather than cut.
constexpr double SmallestFormulaPoints = 6;

void FitFormula(QLabel* label)
{
    QFont font = label->parentWidget()->font();
    const int room = label->contentsRect().width();
    while (font.pointSizeF() > SmallestFormulaPoints && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

} // namespace

CalibrationLines::CalibrationLines(frmKorvane& host) : host_(host)
{
    fraEGC = named(new platform::Frame(host.centralWidget()), QStringLiteral("fraEGC"));
    Label3 = named(new QLabel(QStringLiteral("Used Parameters"), fraEGC), QStringLiteral("Label3"));
    const std::array<QString, 2> captions{QStringLiteral("Default"), QStringLiteral("This File")};
    for (int16_t i = 0; i < 2; ++i) {
        named(optEGC.add(fraEGC), indexed("optEGC", i))->setText(captions[i]);
        optEGC[i]->setAutoFillBackground(true);
        lblEGC[i] = named(new QLabel(NoFormula, fraEGC), indexed("lblEGC", i));
        txt2Theta[i] = named(new platform::TextBox(fraEGC), indexed("txt2Theta", i));
    }
}

void CalibrationLines::Design()
{
    place(Label3, CalibrationCaption);
    for (int16_t i = 0; i < 2; ++i) {
        const int top = CalibrationRowTop + i * CalibrationRowStep;
        placeAt(optEGC[i], SourceOption, SourceOption.Left, top);
        placeAt(lblEGC[i], Formula, Formula.Left, top);
        placeAt(txt2Theta[i], TwoThetaBox, TwoThetaBox.Left, top);
    }
}

void CalibrationLines::PlaceAtBottom(int Bottom)
{
    placeAt(fraEGC, CalibrationFrame, CalibrationFrame.Left, Bottom - CalibrationFrame.Top);
}

void CalibrationLines::Wire()
{
    optEGC.onClick([this](int16_t index) { optEGC_Click(index); });
    optEGC.onDblClick([this](int16_t index) { optEGC_DblClick(index); });
    platform::onClick(Label3, [this] { host_.Label3_Click(); });
    for (int16_t i = 0; i < 2; ++i) {
        QObject::connect(txt2Theta[i], &QLineEdit::textEdited, &host_, [this, i] { txt2Theta_Change(i); });
        QObject::connect(txt2Theta[i], &QLineEdit::editingFinished, &host_, [this, i] { txt2Theta_Rewrite(i); });
    }
}

void CalibrationLines::ShowDefault()
{
    ShowDefaultLine();
    optEGC[0]->setValue(true);
}

void CalibrationLines::DefaultChanged()
{
    ShowDefaultLine();
    if (UseFileCal == 0)
        ShowCalibrationInUse();
}

void CalibrationLines::ShowDefaultLine()
{
    ShowFormula(0, {DefCal.EneCalA, DefCal.EneCalB, DefCal.EneCalC});
    txt2Theta[0]->setText(QString::fromStdString(FormatNumber(DefCal.TwoTheta, "0.000000")));
}

void CalibrationLines::ShowCalibrationInUse()
{
    host_.XScaleDraw();
    host_.cursor().RefreshReadouts();
}

void CalibrationLines::optEGC_Click(int16_t /*Index*/)
{
    const bool useDefault = optEGC[0]->value();
    UseFileCal = useDefault ? 0 : 1;
    platform::setBackColor(optEGC[0], useDefault ? SelectedSourceColor : platform::buttonFaceColor());
    platform::setBackColor(optEGC[1], useDefault ? platform::buttonFaceColor() : SelectedSourceColor);
    ShowCalibrationInUse();
}

void CalibrationLines::optEGC_DblClick(int16_t Index)
{
    const bool show = lblEGC[Index]->isHidden();
    lblEGC[Index]->setVisible(show);
    txt2Theta[Index]->setVisible(show);
}

// The default 2θ follows every number the user types into box 0; text set by code changes nothing.
void CalibrationLines::txt2Theta_Change(int16_t Index)
{
    if (Index != 0)
        return;
    if (const std::optional<double> value = ParseNumber(txt2Theta[0]->text().toStdString()))
        DefCal.TwoTheta = *value;
}

// Enter or the focus leaving box 0 shows its number with five decimals.
void CalibrationLines::txt2Theta_Rewrite(int16_t Index)
{
    if (Index != 0)
        return;
    if (const std::optional<double> value = ParseNumber(txt2Theta[0]->text().toStdString()))
        txt2Theta[0]->setText(QString::fromStdString(FormatNumber(*value, TwoThetaPattern)));
}

void CalibrationLines::SetEGCParam(int16_t Index, const std::array<double, 3>& Coef)
{
    if (Index != 0 && Index != 1)
        return;
    ShowFormula(Index, Coef);
    if (optEGC[Index]->value())
        ShowCalibrationInUse(); // no click follows, but the coefficients in use may be new
    else
        optEGC[Index]->setValue(true);
}

void CalibrationLines::ShowActiveGraphLine()
{
    const int16_t graph = host_.GraphNo();
    if (IsListedGraph(graph)) {
        const MeasHeader& header = GrpInfo[GrpList[graph].DataNo];
        ShowFormula(1, {header.EneCalA, header.EneCalB, header.EneCalC});
        txt2Theta[1]->setText(QString::fromStdString(FormatNumber(header.TwoTheta, TwoThetaPattern)));
    } else {
        lblEGC[1]->setText(NoFormula);
        FitFormula(lblEGC[1]);
        txt2Theta[1]->clear();
    }
}

void CalibrationLines::ShowFormula(int16_t Index, const std::array<double, 3>& Coef)
{
    if (Index != 0 && Index != 1)
        return;
    const auto coefficient = [](double value) { return QString::fromStdString(FormatNumber(value, "0.000000")); };
    const QString quadratic = QString::fromStdString(FormatQuadTerm(Coef[2], "0.000000"));
    lblEGC[Index]->setText(quadratic + QStringLiteral("Ch^2+") + coefficient(Coef[1]) +
                           QStringLiteral("Ch+") + coefficient(Coef[0]));
    FitFormula(lblEGC[Index]);
}

} // namespace mainwin
