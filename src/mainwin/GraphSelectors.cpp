// The active window and graph: the graph selector of each window, the twenty graph check boxes that show
// or hide a graph in a window, and the window-wide settings that follow the active graph.
#include "mainwin/GraphSelectors.h"

#include "files/frmProperty.h"
#include "mainwin/Commands.h"
#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/frmKorvane.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QAction>

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

constexpr platform::Rgb ActiveTextColor = platform::rgb(255, 0, 0);
constexpr int GrpBoxFontSize = 12;

// Along a graph window's top edge: the selector and the graph boxes.
constexpr TwipsRect GraphSelector{120, 90, 1600, 330};
constexpr int GrpBoxLeft = 1780;
constexpr int GrpBoxStep = 900; // room for a kind code at 12 points
constexpr TwipsRect GrpBox{0, 90, 880, 330};

// Sets a flag for the lifetime of the guard.
class BusyFlag {
public:
    explicit BusyFlag(int16_t& flag) : flag_(flag) { flag_ = BoolTrue; }
    ~BusyFlag() { flag_ = BoolFalse; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    int16_t& flag_;
};

} // namespace

void GraphSelectors::CreateSelector(int16_t w, QWidget* frame)
{
    cboGrphSel[w] = named(new platform::ComboBox(frame), indexed("cboGrphSel", w));
    itxtGraphName[w] = named(new platform::TextBox(frame), indexed("itxtGraphName", w));
}

void GraphSelectors::CreateGraphBoxes(int16_t w, QWidget* frame)
{
    for (int16_t i = 0; i < MaxGraphs; ++i)
        named(chkGrp.add(frame), indexed("chkGrp", w * MaxGraphs + i))->setVisible(false);
}

void GraphSelectors::Design()
{
    for (int16_t w = 0; w < 2; ++w) {
        place(cboGrphSel[w], GraphSelector);
        place(itxtGraphName[w], GraphSelector);
        for (int16_t i = 0; i < MaxGraphs; ++i)
            placeAt(chkGrp[w * MaxGraphs + i], GrpBox, GrpBoxLeft + i * GrpBoxStep, GrpBox.Top);
    }
}

void GraphSelectors::Wire()
{
    for (int16_t w = 0; w < 2; ++w) {
        // A pick makes the window active even when it picks the graph already selected.
        cboGrphSel[w]->setClickOnRepick(true);
        cboGrphSel[w]->onClick([this, w] { cboGrphSel_Click(w); });
    }
    chkGrp.onClick([this](int16_t index) { chkGrp_Click(index); });
    for (int16_t index = 0; index < chkGrp.count(); ++index)
        QObject::connect(chkGrp[index], &QCheckBox::clicked, &host_, [this, index] { chkGrp_UserClick(index); });
}

int16_t GraphSelectors::intDataNo() const { return GrpList[std::clamp<int16_t>(intGraphNo_, 0, MaxGraphs - 1)].DataNo; }

int16_t GraphSelectors::GetRealWinNo() const { return host_.Expanded() ? 0 : intWinNo_; }

int16_t GraphSelectors::GetGrpNo() const { return GetGrpSelIndex(GetRealWinNo()); }

int16_t GraphSelectors::GetGrpSelIndex(int16_t Win) const
{
    return static_cast<int16_t>(std::max(cboGrphSel[Win]->listIndex(), 0));
}

int16_t GraphSelectors::GetGrpNo2() const
{
    const auto taken = std::count_if(DataSlotUsed.begin(), DataSlotUsed.end(), [](int16_t used) { return used; });
    const int selected = cboGrphSel[GetRealWinNo()]->listIndex();
    return static_cast<int16_t>(std::max<long>(taken - (selected + 1), 0));
}

void GraphSelectors::ChangeActiveWin(int16_t WinNo)
{
    const bool expanded = host_.Expanded();
    host_.windows().fraGraph[WinNo]->setBorderStyle(expanded ? 0 : 1);
    host_.windows().fraGraph[1 - WinNo]->setBorderStyle(0);
    intWinNo_ = WinNo;
    intGraphNo_ = GetGrpNo();
    host_.XScaleDraw();
    const std::string& name = GrpList[intGraphNo_].Name;
    host_.SetTitle(name);
    host_.graphs().mnuCloseGraph->setText(QStringLiteral("Close Graph(") + QString::fromStdString(name) +
                                          QStringLiteral(")"));
    host_.ShownGraphsChanged();
}

void GraphSelectors::ResetActive()
{
    intWinNo_ = 0;
    intGraphNo_ = GetGrpNo();
}

void GraphSelectors::Add_cboGraphSel()
{
    for (platform::ComboBox* box : cboGrphSel) {
        box->clear();
        for (int i = 0; i < MaxGraphs; ++i)
            box->addItem(QString::number(i + 1) + QLatin1Char(' ') + QString::fromStdString(GrpList[i].Name));
    }
}

void GraphSelectors::Change_cboGrphSel(int16_t Win, int16_t Index) { cboGrphSel[Win]->setListIndex(Index); }

void GraphSelectors::cboGrphSel_Click(int16_t Win)
{
    const int selected = cboGrphSel[Win]->listIndex();
    if (selected < 0)
        return;
    intGraphNo_ = static_cast<int16_t>(selected);
    host_.XScaleDraw();
    ChangeActiveWin(Win);
    ChgAllCaption_chkGrp(Win, intGraphNo_);
    const QString text = cboGrphSel[Win]->text();
    itxtGraphName[Win]->setText(text);
    if (!text.isEmpty())
        platform::setBackColor(itxtGraphName[Win], GrpList[intGraphNo_].Color);
    host_.SetTitle(GrpList[intGraphNo_].Name);
    host_.ChangeCurChek(intGraphNo_);
}

void GraphSelectors::ChgStrColor_chkGrp(int16_t Win, int16_t i, const QString& Caption, int32_t Color)
{
    platform::CheckBox* box = chkGrp[Win * MaxGraphs + i];
    QFont font = box->font();
    font.setPointSize(GrpBoxFontSize);
    box->setFont(font);
    box->setText(Caption);
    platform::setBackColor(box, Color);
}

void GraphSelectors::ChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value)
{
    chkGrp[Win * MaxGraphs + i]->setValue(Value);
}

void GraphSelectors::UserChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value)
{
    ChgValue_chkGrp(Win, i, Value);
    chkGrp_UserClick(static_cast<int16_t>(Win * MaxGraphs + i));
}

void GraphSelectors::ChgAllCaption_chkGrp(int16_t Win, int16_t GrpNo)
{
    const int selected = cboGrphSel[Win]->listIndex();
    for (int16_t i = 0; i < MaxGraphs; ++i)
        SetChkGrp(Win, i, QString::fromStdString(GetGrpKind(GrpList[i].Name)), selected == i);
    if (GrpList[GrpNo].State > 0)
        ChgValue_chkGrp(Win, GrpNo, 1);

    const int16_t slot = GrpList[GrpNo].DataNo;
    const int16_t ch = RoundToInt16(host_.cursor().inumCursorCh->value());
    const bool expanded = host_.Expanded();
    const std::vector<int16_t> windows = expanded ? std::vector<int16_t>{0, 1} : std::vector<int16_t>{Win};
    for (int16_t w : windows)
        DrawCsr(w, slot, ch);
    for (int16_t w : windows)
        for (int16_t k = 0; k < 2; ++k)
            DrawAreaCsr(w, slot, k, GetAreaCsrCh(w, k));
}

void GraphSelectors::SetChkGrp(int16_t Win, int16_t i, const QString& Caption, bool Active)
{
    platform::CheckBox* box = chkGrp[Win * MaxGraphs + i];
    box->setText(Caption);
    QFont font = box->font();
    font.setBold(Active);
    box->setFont(font);
    platform::setForeColor(box, Active ? ActiveTextColor : 0);
    platform::setBackColor(box, GrpList[i].Color);
}

void GraphSelectors::ShowChkGrp(int16_t Win, int16_t i, bool Show) { chkGrp[Win * MaxGraphs + i]->setVisible(Show); }

void GraphSelectors::InitChkGrp()
{
    for (int16_t index = 0; index < chkGrp.count(); ++index)
        chkGrp[index]->setVisible(false);
    for (int16_t i = 0; i < MaxGraphs; ++i) {
        if (GrpList[i].State <= 0)
            continue;
        const int16_t own = GrpList[i].WinNo;
        const int16_t other = static_cast<int16_t>(1 - own);
        for (int16_t w : {own, other}) {
            ChgStrColor_chkGrp(w, i, QString::number(i + 1), GrpList[i].Color);
            ShowChkGrp(w, i, true);
        }
        // A hidden graph's box is ticked in the other window, which moves the graph there.
        const bool visible = GrpList[i].Visible != BoolFalse;
        ChgValue_chkGrp(own, i, visible ? 1 : 0);
        ChgValue_chkGrp(other, i, visible ? 0 : 1);
    }
}

void GraphSelectors::ShowAllChkGrp()
{
    for (int16_t w = 0; w < 2; ++w)
        for (int16_t i = 0; i < MaxGraphs; ++i)
            ShowChkGrp(w, i, GrpList[i].State > 0);
}

void GraphSelectors::chkGrp_Click(int16_t Index)
{
    const bool expanded = host_.Expanded();
    if ((expanded && Index >= MaxGraphs) || ChkGrpBusy)
        return;
    BusyFlag busy(ChkGrpBusy);
    const int16_t Win = static_cast<int16_t>(Index / MaxGraphs);
    const int16_t i = static_cast<int16_t>(Index % MaxGraphs);
    const int16_t slot = GrpList[i].DataNo;
    const bool checked = chkGrp[Index]->value() == 1;
    if (checked)
        cboGrphSel[Win]->setListIndex(i);
    if (GrpList[i].WinNo != Win) {
        const int16_t oldWin = GrpList[i].WinNo;
        SetGrpVisible(oldWin, slot, BoolFalse);
        ChgValue_chkGrp(oldWin, i, 0);
        SetGrpData(Win, slot, GrpSpect[slot].Count, GrpSpect[slot].ChCount, GrpList[i].Color);
    }
    const int16_t shown = checked ? BoolTrue : BoolFalse;
    GrpList[i].Visible = shown;
    GrpList[i].WinNo = Win;
    SetGrpVisible(Win, slot, shown);
    if (expanded)
        SetGrpVisible(1, slot, shown);
    const MeasHeader& header = GrpInfo[slot];
    host_.calibration().ShowFormula(1, {header.EneCalA, header.EneCalB, header.EneCalC});
}

// Only the user's tick that shows a graph chooses its own calibration; hiding a graph, and the boxes that
// arrangements, views and derived graphs set, leave the source the user chose.
void GraphSelectors::chkGrp_UserClick(int16_t Index)
{
    const int16_t i = static_cast<int16_t>(Index % MaxGraphs);
    if ((host_.Expanded() && Index >= MaxGraphs) || chkGrp[Index]->value() != 1 || GrpList[i].State <= 0)
        return;
    const MeasHeader& header = GrpInfo[GrpList[i].DataNo];
    host_.SetEGCParam(1, {header.EneCalA, header.EneCalB, header.EneCalC});
}

void GraphSelectors::ShowProperty()
{
    const int16_t win = GetRealWinNo();
    const int selected = cboGrphSel[win]->listIndex();
    if (selected < 0) {
        platform::msgBox(QString());
        return;
    }
    files::frmProperty sheet(&host_);
    sheet.SetDataNo(IsListedGraph(static_cast<int16_t>(selected)) ? GrpList[selected].DataNo : int16_t{-1});
    platform::execModal(sheet);
}

} // namespace mainwin
