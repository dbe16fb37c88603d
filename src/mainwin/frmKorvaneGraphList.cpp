// The graph list as the window keeps it: reserving a data slot, making room at the front, registering a
// graph in a window and deleting one.
#include "mainwin/frmKorvane.h"

#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "platform/ComboBox.h"
#include "platform/NumberBox.h"
#include "store/DrawSpect.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <algorithm>

namespace mainwin {

using namespace store;

namespace {

const QString NoSpaceMessage = QStringLiteral("GetGraphSpace: Notting Space!");

} // namespace

int16_t frmKorvane::GetGraphSpace()
{
    const int16_t slot = ReserveDataSlot();
    if (slot < 0)
        platform::msgBox(NoSpaceMessage);
    return slot;
}

bool frmKorvane::ShiftGraph(int16_t Start, int16_t Shift)
{
    if (Shift != 1 || !isGraphNo(Start)) // the list only ever moves by one place
        return false;
    const int last = GrpCount - 1;
    if (last < 0) {
        platform::msgBox(QStringLiteral("ShiftGraph: Data Notting!"));
        return false;
    }
    if (last >= MaxGraphs - 1) {
        platform::msgBox(QStringLiteral("ShiftGraph: List Over!"));
        return false;
    }
    ShiftEntriesUp(Start);
    SelGraph_Repl(false);
    return true;
}

int16_t frmKorvane::InsertGraph()
{
    // Without a free slot the list is not shifted at all.
    if (GrpCount > 0 && GrpCount < MaxGraphs && !HasFreeDataSlot()) {
        platform::msgBox(NoSpaceMessage);
        return -1;
    }
    if (!ShiftGraph(0, 1))
        return -1;
    return GetGraphSpace();
}

void frmKorvane::SetGraph(int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name)
{
    if (!isGraphNo(GrpNo) || !isGraphSlot(DataNo) || (WinNo != 0 && WinNo != 1))
        return;
    const int32_t color = files::SysPara.ColorTbl[DataNo];
    GrpListRec& entry = GrpList[GrpNo];
    entry.DataNo = DataNo;
    entry.State = 1;
    entry.Visible = BoolTrue;
    entry.WinNo = WinNo;
    entry.Color = color;
    if (!Name.empty())
        entry.Name = Name;
    Add_cboGraphSel();

    const GrpSpectRec& spect = GrpSpect[DataNo];
    MaxChNum = std::max(MaxChNum, spect.ChCount);
    SetChSpan(WinNo, MaxChNum);
    SetGrpData(WinNo, DataNo, spect.Count, spect.ChCount, color);
    ApplyWindowSwitches(WinNo);
    chkFilePile[WinNo]->setValue(1);
    SetXSpan(RoundToInt16(imnSpanCh->value()), true);
    SelGraph_Repl(false);
    InitChkGrp();
    ChgValue_chkGrp(WinNo, GrpNo, 1);
}

// Which windows can be shown once a graph is drawn in window WinNo.
void frmKorvane::ApplyWindowSwitches(int16_t WinNo)
{
    const bool expanded = Expanded();
    if (!expanded && WinNo == 0 && chkWinStyle->value() == 0) {
        chkFilePile[1]->setValue(0);
        chkFilePile[1]->setEnabled(false);
        return;
    }
    chkFilePile[0]->setEnabled(true);
    chkFilePile[1]->setEnabled(true);
    if (!expanded) {
        ckbExpand->setEnabled(false);
        mnuExpandOn->setEnabled(false);
    }
}

void frmKorvane::DeleteGraph(int16_t GrpNo) { RemoveGraph(GrpNo); }

bool frmKorvane::RemoveGraph(int16_t GrpNo)
{
    if (!IsListedGraph(GrpNo))
        return true;
    const int16_t last = static_cast<int16_t>(GrpCount - 1);
    if (!ClearGrp(GrpNo))
        return false;
    ShiftEntriesDown(GrpNo, last);
    SelGraph_Repl(false);
    Add_cboGraphSel();
    InitChkGrp();
    RedrawWin(intWinNo);
    SelectAfterDelete();
    return true;
}

// The active graph stays on a listed entry: the one that took the deleted graph's place, or the new last
// one, in its own window; with the list empty the title and "Close Graph" name nothing.
void frmKorvane::SelectAfterDelete()
{
    if (GrpCount <= 0) {
        ChangeActiveWin(intWinNo);
        return;
    }
    const int16_t g = std::min<int16_t>(intGraphNo, static_cast<int16_t>(GrpCount - 1));
    Change_cboGrphSel(Expanded() ? 0 : GrpList[g].WinNo, g);
}

int16_t frmKorvane::GetGraphDataNo(int16_t GrpNo)
{
    if (GrpNo == -1)
        return intDataNo();
    return isGraphNo(GrpNo) ? GrpList[GrpNo].DataNo : -1;
}

int16_t frmKorvane::intDataNo() const { return GrpList[std::clamp<int16_t>(intGraphNo, 0, MaxGraphs - 1)].DataNo; }

} // namespace mainwin
