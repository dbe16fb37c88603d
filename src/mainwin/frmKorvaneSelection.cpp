// The active window and graph: the graph selector of each window, the twenty graph check boxes that show
// or hide a graph in a window, freeing list entries, and the small window-wide settings that follow a graph.
#include "mainwin/frmKorvane.h"

#include "mainwin/GraphList.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"
#include "platform/Toolbar.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

constexpr platform::Rgb ActiveTextColor = platform::rgb(255, 0, 0);
constexpr int GrpBoxFontSize = 12;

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

int16_t frmKorvane::GetRealWinNo() { return Expanded() ? 0 : intWinNo; }

int16_t frmKorvane::GetGrpNo() { return GetGrpSelIndex(GetRealWinNo()); }

int16_t frmKorvane::GetGrpSelIndex(int16_t Win)
{
    return static_cast<int16_t>(std::max(cboGrphSel[Win]->listIndex(), 0));
}

int16_t frmKorvane::GetGrpNo2()
{
    const auto taken = std::count_if(DataSlotUsed.begin(), DataSlotUsed.end(), [](int16_t used) { return used; });
    const int selected = cboGrphSel[GetRealWinNo()]->listIndex();
    return static_cast<int16_t>(std::max<long>(taken - (selected + 1), 0));
}

void frmKorvane::ChangeActiveWin(int16_t WinNo)
{
    const bool expanded = Expanded();
    fraGraph[WinNo]->setBorderStyle(expanded ? 0 : 1);
    fraGraph[1 - WinNo]->setBorderStyle(0);
    intWinNo = WinNo;
    intGraphNo = GetGrpNo();
    XScaleDraw();
    const std::string& name = GrpList[intGraphNo].Name;
    SetTitle(name);
    mnuCloseGraph->setText(QStringLiteral("Close Graph(") + QString::fromStdString(name) + QStringLiteral(")"));
}

void frmKorvane::SetTitle(const std::string& name) { setWindowTitle(QString::fromStdString(TitlePrefix + name)); }

void frmKorvane::Add_cboGraphSel()
{
    for (platform::ComboBox* box : cboGrphSel) {
        box->clear();
        for (int i = 0; i < MaxGraphs; ++i)
            box->addItem(QString::number(i + 1) + QLatin1Char(' ') + QString::fromStdString(GrpList[i].Name));
    }
}

void frmKorvane::Change_cboGrphSel(int16_t Win, int16_t Index) { cboGrphSel[Win]->setListIndex(Index); }

void frmKorvane::cboGrphSel_Click(int16_t Win)
{
    const int selected = cboGrphSel[Win]->listIndex();
    if (selected < 0)
        return;
    intGraphNo = static_cast<int16_t>(selected);
    DispCsrValue(intDataNo(), RoundToInt16(inumCursorCh->value()));
    DispCsrCount(Win);
    XScaleDraw();
    ChangeActiveWin(Win);
    ChgAllCaption_chkGrp(Win, intGraphNo);
    const QString text = cboGrphSel[Win]->text();
    itxtGraphName[Win]->setText(text);
    if (!text.isEmpty())
        platform::setBackColor(itxtGraphName[Win], GrpList[intGraphNo].Color);
    SetTitle(GrpList[intGraphNo].Name);
    SelGraph_ChangeCurChek(intGraphNo);
}

void frmKorvane::ChgStrColor_chkGrp(int16_t Win, int16_t i, const QString& Caption, int32_t Color)
{
    platform::CheckBox* box = chkGrp[Win * MaxGraphs + i];
    QFont font = box->font();
    font.setPointSize(GrpBoxFontSize);
    box->setFont(font);
    box->setText(Caption);
    platform::setBackColor(box, Color);
}

void frmKorvane::ChgValue_chkGrp(int16_t Win, int16_t i, int16_t Value) { chkGrp[Win * MaxGraphs + i]->setValue(Value); }

void frmKorvane::ChgAllCaption_chkGrp(int16_t Win, int16_t GrpNo)
{
    const int selected = cboGrphSel[Win]->listIndex();
    for (int16_t i = 0; i < MaxGraphs; ++i)
        SetChkGrp(Win, i, QString::fromStdString(GetGrpKind(GrpList[i].Name)), selected == i);
    if (GrpList[GrpNo].State > 0)
        ChgValue_chkGrp(Win, GrpNo, 1);

    const int16_t slot = GrpList[GrpNo].DataNo;
    const int16_t ch = RoundToInt16(inumCursorCh->value());
    const bool expanded = Expanded();
    const std::vector<int16_t> windows = expanded ? std::vector<int16_t>{0, 1} : std::vector<int16_t>{Win};
    for (int16_t w : windows)
        DrawCsr(w, slot, ch);
    for (int16_t w : windows)
        for (int16_t k = 0; k < 2; ++k)
            DrawAreaCsr(w, slot, k, GetAreaCsrCh(w, k));
}

void frmKorvane::SetChkGrp(int16_t Win, int16_t i, const QString& Caption, bool Active)
{
    platform::CheckBox* box = chkGrp[Win * MaxGraphs + i];
    box->setText(Caption);
    QFont font = box->font();
    font.setBold(Active);
    box->setFont(font);
    platform::setForeColor(box, Active ? ActiveTextColor : 0);
    platform::setBackColor(box, GrpList[i].Color);
}

void frmKorvane::ShowChkGrp(int16_t Win, int16_t i, bool Show) { chkGrp[Win * MaxGraphs + i]->setVisible(Show); }

void frmKorvane::InitChkGrp()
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

void frmKorvane::ShowAllChkGrp()
{
    for (int16_t w = 0; w < 2; ++w)
        for (int16_t i = 0; i < MaxGraphs; ++i)
            ShowChkGrp(w, i, GrpList[i].State > 0);
}

void frmKorvane::chkGrp_Click(int16_t Index)
{
    const bool expanded = Expanded();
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
    SetEGCParam(1, {header.EneCalA, header.EneCalB, header.EneCalC});
}

int16_t frmKorvane::ClearGrp(int16_t GrpNo)
{
    if (GrpCount <= 0 || !IsListedGraph(GrpNo))
        return BoolTrue;
    if (CheckNoSave())
        return BoolFalse;
    GrpListRec& entry = GrpList[GrpNo];
    const int16_t slot = entry.DataNo;
    GrpSpect[slot].Count.fill(0);
    SetGrpVisible(entry.WinNo, slot, BoolFalse);
    SelGraph_Delete(GrpNo);
    entry.State = 0;
    --GrpCount;
    DataSlotUsed[slot] = BoolFalse;
    EmptyPkTable(slot);
    Add_cboGraphSel();
    ShowAllChkGrp();
    return BoolTrue;
}

int16_t frmKorvane::ClearAllGrp()
{
    // From the last entry down, so that each listed entry is still below GrpCount when its turn comes.
    for (int16_t i = MaxGraphs - 1; i >= 0; --i)
        if (!ClearGrp(i))
            return BoolFalse;
    ClearPkMarks(0);
    ClearPkMarks(1);
    return BoolTrue;
}

void frmKorvane::tlbOperationInit()
{
    tlbrOperation->setButtonEnabled(QStringLiteral("AutoFit"), true);
    tlbrOperation->setButtonEnabled(QStringLiteral("AllFit"), true);
    tlbrOperation->setButtonEnabled(QStringLiteral("ManFit"), false);
    tlbrOperation->setButtonEnabled(QStringLiteral("MkDel"), false);
}

void frmKorvane::ShowProperty()
{
    const int16_t win = GetRealWinNo();
    const int selected = cboGrphSel[win]->listIndex();
    if (selected < 0) {
        platform::msgBox(QString());
        return;
    }
    // The property sheet, not built yet, will show and edit data slot GrpList(selected).DataNo modally.
}

void frmKorvane::SetWinBackColor(int16_t Win, int32_t Color)
{
    platform::setBackColor(fraGraph[Win], Color);
    picScaleY[Win]->target().setBackColor(Color);
    platform::setBackColor(lblCount[Win], Color);
}

void frmKorvane::SetCsrDispFormat(int16_t DataType)
{
    // Angle-dispersive data: channel, d-spacing and 2θ; any other: channel, keV, d-spacing and Q.
    constexpr std::array<bool, 5> angleSet{true, false, true, false, true};
    constexpr std::array<bool, 5> energySet{true, true, true, true, false};
    const auto& enabled = DataType == store::DataTypeAngleDispersive ? angleSet : energySet;
    for (size_t k = 0; k < inumCursorDisp.size(); ++k)
        inumCursorDisp[k]->setEnabled(enabled[k]);
}

// The graph-selection list window is not built yet; there is nothing to refresh.
void frmKorvane::SelGraph_Repl(bool /*Show*/) {}
void frmKorvane::SelGraph_Delete(int16_t /*Row*/) {}
void frmKorvane::SelGraph_ChangeCurChek(int16_t /*GrpNo*/) {}

} // namespace mainwin
