// A stand-in for the main window: every member is a gmock method, installed as store::mainForm() for the
// fixture's lifetime. deleteGraphLikeTheList() gives DeleteGraph the list effect the store relies on.
#pragma once

#include "store/MainForm.h"
#include "store/Store.h"

#include <gmock/gmock.h>

class FakeMainForm : public store::MainForm {
public:
    FakeMainForm() { store::setMainForm(this); }
    ~FakeMainForm() override { store::setMainForm(nullptr); }
    FakeMainForm(const FakeMainForm&) = delete;
    FakeMainForm& operator=(const FakeMainForm&) = delete;

    MOCK_METHOD(int16_t, GetGrpNo, (), (override));
    MOCK_METHOD(int16_t, GetRealWinNo, (), (override));
    MOCK_METHOD(void, ChangeActiveWin, (int16_t WinNo), (override));
    MOCK_METHOD(void, Change_cboGrphSel, (int16_t Win, int16_t Index), (override));
    MOCK_METHOD(void, Add_cboGraphSel, (), (override));
    MOCK_METHOD(void, ChgValue_chkGrp, (int16_t Win, int16_t i, int16_t Value), (override));
    MOCK_METHOD(void, InitChkGrp, (), (override));
    MOCK_METHOD(void, ShowAllChkGrp, (), (override));
    MOCK_METHOD(void, SetWinBackColor, (int16_t Win, int32_t Color), (override));
    MOCK_METHOD(void, SetCsrDispFormat, (int16_t DataType), (override));
    MOCK_METHOD(int16_t, GraphNo, (), (override));
    MOCK_METHOD(int16_t, InsertGraph, (), (override));
    MOCK_METHOD(void, SetGraph, (int16_t WinNo, int16_t GrpNo, int16_t DataNo, const std::string& Name),
                (override));
    MOCK_METHOD(void, DeleteGraph, (int16_t GrpNo), (override));
    MOCK_METHOD(int16_t, ClearGrp, (int16_t GrpNo), (override));
    MOCK_METHOD(int16_t, ClearAllGrp, (), (override));
    MOCK_METHOD(int16_t, GetGraphDataNo, (int16_t GrpNo), (override));
    MOCK_METHOD(void, FileLoad, (), (override));
    MOCK_METHOD(int16_t, ReadGraph, (int16_t WinNo, int16_t GrpNo, const std::string& FileName), (override));
    MOCK_METHOD(std::string, LastDrive, (), (const, override));
    MOCK_METHOD(std::string, LastFolder, (), (const, override));
    MOCK_METHOD(std::vector<std::string>, LoadFileName, (), (const, override));
    MOCK_METHOD(void, SetLoadFileName, (const std::vector<std::string>& Paths), (override));
    MOCK_METHOD(int16_t, FileSave, (), (override));
    MOCK_METHOD(void, ClearPicGraph, (int16_t Win), (override));
    MOCK_METHOD(void, tlbOperationInit, (), (override));
    MOCK_METHOD(void, cmdWider_Click, (), (override));
    MOCK_METHOD(void, cmdNarrower_Click, (), (override));
    MOCK_METHOD(void, ScaleTaller, (), (override));
    MOCK_METHOD(void, ScaleShorter, (), (override));
    MOCK_METHOD(void, hsbWidthY_Change, (), (override));
    MOCK_METHOD(void, itxtScaleY_KeyPress, (int16_t & KeyAscii), (override));
    MOCK_METHOD(void, inumScaleX_KeyPress, (int16_t & KeyAscii), (override));
    MOCK_METHOD(void, chkWinStyle_Click, (), (override));
    MOCK_METHOD(void, ChgRoiColor, (), (override));
    MOCK_METHOD(void, XScaleDraw, (), (override));
    MOCK_METHOD(void, SetEGCParam, (int16_t Index, (const std::array<double, 3>&)Coef), (override));
    MOCK_METHOD(void, CsrX_Change, (int16_t Ch), (override));
    MOCK_METHOD(int16_t, GetRegions, (int16_t & St, int16_t& Ed), (override));
    MOCK_METHOD(void, SetValue_inumCursorCh, (double Value), (override));
    MOCK_METHOD(double, Value_inumCursorCh, (), (override));
    MOCK_METHOD(double, CsrChannel, (), (override));
    MOCK_METHOD(void, NaxAreaFitBackGroundDataSet, (int16_t GrpNo), (override));
    MOCK_METHOD(void, FitPeak, (int16_t GrpNo), (override));
    MOCK_METHOD(void, PeakSep, (int16_t GrpNo), (override));
    MOCK_METHOD(void, Calib_FitDel, (), (override));
    MOCK_METHOD(void, Calib_SmothBk, (), (override));
    MOCK_METHOD(void, EneCalEnd, (), (override));
    MOCK_METHOD(void, EnableMainTools, (bool Enabled), (override));
    MOCK_METHOD(void, PrintGraph, (int16_t GrpNo), (override));
    MOCK_METHOD(int16_t, PreViewPb, (), (override));
    MOCK_METHOD(int16_t, PrnDrawWidth, (), (override));
    MOCK_METHOD(int16_t, DotStep, (), (override));
    MOCK_METHOD(void, ShowProperty, (), (override));
    MOCK_METHOD(void, SetText_txt2Theta, (int16_t Index, const std::string& Text), (override));
    MOCK_METHOD(void, ExitProc, (), (override));

    // DeleteGraph removes list entry GrpNo as the main window does: the slot is freed, later entries move
    // down, the last one is emptied and GrpCount drops by one. Nothing happens on an empty list.
    void deleteGraphLikeTheList()
    {
        ON_CALL(*this, DeleteGraph).WillByDefault([](int16_t grpNo) { removeListEntry(grpNo); });
    }

    static void removeListEntry(int16_t grpNo)
    {
        using namespace store;
        const int last = GrpCount - 1;
        if (last < 0 || !isGraphNo(grpNo))
            return;
        if (isGraphSlot(GrpList[grpNo].DataNo))
            DataSlotUsed[GrpList[grpNo].DataNo] = BoolFalse;
        GrpList[grpNo].State = 0;
        --GrpCount;
        for (int i = grpNo + 1; i <= last; ++i)
            GrpList[i - 1] = GrpList[i];
        GrpList[last] = GrpListRec{};
    }
};
