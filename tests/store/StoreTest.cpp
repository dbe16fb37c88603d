#include "store/DrawSpect.h"
#include "store/MainForm.h"
#include "store/Store.h"

#include "support/FakeMainForm.h"
#include "support/SubsystemReset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

using namespace store;
using testing::NiceMock;

namespace {

class StoreTest : public testing::Test {
protected:
    void SetUp() override { testsupport::resetStore(); }
    void TearDown() override { testsupport::resetStore(); }
};

// Gives every field of a header a recognisable nonzero value.
void fillHeader(MeasHeader& h, double v)
{
    h.Flag0 = 1;
    h.MsuName.assign("run.xbm");
    h.SampName.assign("MgO");
    h.OpDate.assign("20240131");
    h.OpTime.assign("101010");
    h.Reserved144.assign("rsv");
    h.OpName.assign("op");
    h.Memo.assign("memo");
    h.DataType = 4;
    h.Reserved282[0] = 3;
    h.CommentLine[0].assign("line");
    h.MeasMode = 2;
    h.Reserved2 = h.Reserved10 = v;
    h.PresetCount = h.EneCalA = h.EneCalB = h.EneCalC = h.TwoTheta = v;
    h.HeatVolt = h.RingCurrent = h.Pressure = h.Temperature = h.IonChamber = h.CountRate = v;
    h.RealTime = h.LiveTime = v;
    h.ProcFlags = ProcSmooth;
    h.InSlitV = h.ReSlitH = h.CollimatorSize = h.DeadTime = h.PressLoad = h.HGonioX = v;
    h.Reserved370[5] = 7;
}

void fillPeaks(int16_t slot, int16_t count)
{
    PkTable[slot].PkCount = count;
    for (int i = 0; i < count; ++i)
        PkTable[slot].PkRec[i].PosCh = 100.0 * (i + 1);
}

bool peakTableEmpty(int slot)
{
    if (PkTable[slot].PkCount != 0)
        return false;
    for (const PkRec& rec : PkTable[slot].PkRec)
        if (rec.PosCh != 0 || rec.FitValid != 0)
            return false;
    return true;
}

void listGraph(int grp, int16_t slot)
{
    GrpList[grp].State = 1;
    GrpList[grp].DataNo = slot;
    GrpList[grp].Name = "g" + std::to_string(grp);
    DataSlotUsed[slot] = BoolTrue;
    ++GrpCount;
}

} // namespace

TEST_F(StoreTest, ClearGrpInfoBlanksTextsAndZeroesTheClearedNumbersOnly)
{
    for (auto& h : GrpInfo)
        fillHeader(h, 1.5);
    ClearGrpInfo(-1);

    for (const MeasHeader& h : GrpInfo) {
        EXPECT_EQ(h.MsuName.raw(), std::string(64, ' '));
        EXPECT_EQ(h.OpDate.raw(), std::string(8, ' '));
        for (auto text : {h.SampName.raw(), h.OpTime.raw(), h.Reserved144.raw(), h.OpName.raw(), h.Memo.raw()})
            EXPECT_EQ(text.find_first_not_of(' '), std::string_view::npos);
        for (double v : {h.TwoTheta, h.EneCalA, h.EneCalB, h.EneCalC, h.Reserved2, h.Reserved10, h.RealTime,
                         h.LiveTime, h.RingCurrent, h.Temperature, h.Pressure, h.HeatVolt, h.IonChamber,
                         h.CountRate})
            EXPECT_EQ(v, 0.0);
        // Untouched.
        EXPECT_EQ(h.Flag0, 1);
        EXPECT_EQ(h.DataType, 4);
        EXPECT_EQ(h.ProcFlags, ProcSmooth);
        EXPECT_EQ(h.MeasMode, 2);
        EXPECT_EQ(h.PresetCount, 1.5);
        for (double v : {h.InSlitV, h.ReSlitH, h.CollimatorSize, h.DeadTime, h.PressLoad, h.HGonioX})
            EXPECT_EQ(v, 1.5);
        EXPECT_EQ(h.Reserved282[0], 3);
        EXPECT_EQ(h.CommentLine[0].trimmed(), "line");
        EXPECT_EQ(h.Reserved370[5], 7);
    }
}

TEST_F(StoreTest, ClearGrpInfoOfOneSlotLeavesTheOthers)
{
    for (auto& h : GrpInfo)
        fillHeader(h, 2.0);
    ClearGrpInfo(3);
    for (int s = 0; s < DataSlotCount; ++s)
        EXPECT_EQ(GrpInfo[s].EneCalA, s == 3 ? 0.0 : 2.0) << s;
}

TEST_F(StoreTest, ClearGrpSpecEmptiesOneOrAllSpectra)
{
    for (auto& spect : GrpSpect) {
        spect.ChCount = MaxChannels;
        spect.Count.fill(9);
    }
    ClearGrpSpec(13);
    EXPECT_EQ(GrpSpect[13].ChCount, 0);
    EXPECT_EQ(GrpSpect[13].Count[MaxChannels - 1], 0);
    EXPECT_EQ(GrpSpect[12].ChCount, MaxChannels);

    ClearGrpSpec(-1);
    for (const auto& spect : GrpSpect) {
        EXPECT_EQ(spect.ChCount, 0);
        EXPECT_EQ(std::count(spect.Count.begin(), spect.Count.end(), 0), MaxChannels);
    }
}

TEST_F(StoreTest, SetDefaultCalCopiesOnlyTheCalibration)
{
    DefCal.EneCalA = 0.1;
    DefCal.EneCalB = 0.02;
    DefCal.EneCalC = 1e-7;
    DefCal.TwoTheta = 6.5;
    DefCal.RealTime = 99;
    GrpInfo[0].RealTime = 300;
    SetDefaultCal(0);
    EXPECT_EQ(GrpInfo[0].EneCalA, 0.1);
    EXPECT_EQ(GrpInfo[0].EneCalB, 0.02);
    EXPECT_EQ(GrpInfo[0].EneCalC, 1e-7);
    EXPECT_EQ(GrpInfo[0].TwoTheta, 6.5);
    EXPECT_EQ(GrpInfo[0].RealTime, 300);
    EXPECT_EQ(GrpInfo[1].TwoTheta, 0.0);
}

TEST_F(StoreTest, SetDefaultParaGivesTheNearestDoubles)
{
    EACPS = ISPPK = Lambda = JudgeRange = 5;
    SetDefaultPara();
    EXPECT_EQ(EACPS, 0.2);
    EXPECT_EQ(ISPPK, 20.0);
    EXPECT_EQ(Lambda, 0.49576);
    EXPECT_EQ(JudgeRange, 0.03);
}

TEST_F(StoreTest, CalibrationInUseFollowsUseFileCal)
{
    const MeasureCondition* defaultCal = &DefCal;
    EXPECT_EQ(&CalibrationInUse(3), defaultCal);
    UseFileCal = 1;
    EXPECT_EQ(&CalibrationInUse(3), static_cast<const MeasureCondition*>(&GrpInfo[3]));
    for (int16_t slot : {int16_t{-1}, int16_t{14}})
        EXPECT_EQ(&CalibrationInUse(slot), defaultCal); // no slot of its own
}

// Slot numbers from outside the store: anything but -1 (all) and 0..13 changes nothing.
TEST_F(StoreTest, OutOfRangeSlotsChangeNothing)
{
    for (auto& h : GrpInfo)
        fillHeader(h, 1.0);
    for (auto& spect : GrpSpect)
        spect.ChCount = 5;
    for (int16_t s = 0; s < DataSlotCount; ++s)
        fillPeaks(s, 2);
    DefCal.EneCalA = 42;

    for (int16_t slot : {int16_t{14}, int16_t{100}, int16_t{32767}}) {
        ClearGrpInfo(slot);
        ClearGrpSpec(slot);
        SetDefaultCal(slot);
        EmptyPkTable(slot);
    }
    SetDefaultCal(-1);
    EmptyPkTable(-1);
    for (int s = 0; s < DataSlotCount; ++s) {
        EXPECT_EQ(GrpInfo[s].EneCalA, 1.0);
        EXPECT_EQ(GrpInfo[s].MsuName.trimmed(), "run.xbm");
        EXPECT_EQ(GrpSpect[s].ChCount, 5);
        EXPECT_EQ(PkTable[s].PkCount, 2);
    }
}

TEST_F(StoreTest, MainFormMustBeInstalled)
{
    EXPECT_THROW(mainForm(), std::logic_error);
    {
        NiceMock<FakeMainForm> form;
        EXPECT_EQ(&mainForm(), &form);
    }
    EXPECT_THROW(mainForm(), std::logic_error);
}

// Only the extension of a format the program reads goes, in any case; a numbered extension and every
// other dot belong to the name.
TEST(ProposalStemTest, DropsTheFolderAndAReadFormatsExtensionOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.xbm", "a"},
        {"run.001.xbm", "run.001"},
        {"RUN.001.XBM", "RUN.001"},
        {"run.001", "run.001"},
        {"a.b.xbm", "a.b"},
        {"b.Xba", "b"},
        {"s.chn", "s"},
        {"s.CNF", "s"},
        {"s.rpt", "s"},
        {"s.npd", "s"},
        {"s.raw", "s"},
        {"s.csv", "s.csv"},
        {"s.xbm.gsa", "s.xbm.gsa"},
        {"noext", "noext"},
        {".xbm", ".xbm"},
        {"/d/one.v2/run.002.xbm", "run.002"},
        {"c:\\MORVATH\\gold.npd", "gold"},
        {"", ""},
    };
    for (const auto& [name, stem] : cases)
        EXPECT_EQ(ProposalStem(name), stem) << name;
}

// A derived graph stands for the spectrum at the root of its chain, whatever slot or entry it has; the chain
// is followed at the moment each graph is made.
TEST_F(StoreTest, ADerivedGraphKeepsTheSpectrumItWasMadeFrom)
{
    listGraph(0, 4);
    listGraph(1, 2);
    listGraph(2, 7);
    GrpList[1].Name = "b.xbm";
    GrpList[0].Name = "Smooth";
    GrpList[2].Name = "BackGraund";
    KeepRootSpectrum(4, 2);
    KeepRootSpectrum(7, 4);
    EXPECT_EQ(ListedSpectrumName(0), "b.xbm");
    EXPECT_EQ(ListedSpectrumName(1), "b.xbm");
    EXPECT_EQ(ListedSpectrumName(2), "b.xbm") << "the background of b's smoothing";

    // b is gone and another spectrum takes its slot: what was made from b still names b.
    GrpList[1].Name = "a.xbm";
    EXPECT_EQ(ListedSpectrumName(0), "b.xbm");
    KeepRootSpectrum(4, 2); // renewed from a
    EXPECT_EQ(ListedSpectrumName(0), "a.xbm");
    KeepRootSpectrum(4, 4); // smoothed again in place
    EXPECT_EQ(ListedSpectrumName(0), "a.xbm");

    KeepRootSpectrum(4, 9); // no graph of that slot: nothing changes
    EXPECT_EQ(ListedSpectrumName(0), "a.xbm");
    GrpList[3].Name = "Fit";
    EXPECT_EQ(ListedSpectrumName(3), "") << "a free entry";
    EXPECT_EQ(ListedSpectrumName(-1), "");
    EXPECT_EQ(ListedSpectrumName(MaxGraphs), "");
    EXPECT_EQ(SpectrumNameOf(GrpList[3]), "") << "a derived graph whose source was never recorded";
}

class DeleteAllGrpTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        form.deleteGraphLikeTheList();
        for (int16_t s = 0; s < DataSlotCount; ++s)
            fillPeaks(s, 3);
        for (int w = 0; w < 2; ++w) {
            WinLists[w].PkMarkCh[0] = 120;
            WinLists[w].PkMarkCount = 1;
            WinLists[w].TextCount = 1;
            WinLists[w].SymCount = 1;
            WinLists[w].SymTbl[0].Ch = 77;
        }
    }

    void expectDrawingCleared()
    {
        for (const auto& lists : WinLists) {
            EXPECT_EQ(lists.PkMarkCount, 0);
            EXPECT_EQ(lists.TextCount, 0);
            EXPECT_EQ(lists.SymCount, 0);
            EXPECT_EQ(lists.PkMarkCh[0], 0);
            EXPECT_EQ(lists.SymTbl[0].Ch, 0);
        }
    }

    NiceMock<FakeMainForm> form;
};

TEST_F(DeleteAllGrpTest, WithNoGraphsKeepsPeaksButClearsTheDrawing)
{
    EXPECT_CALL(form, DeleteGraph).Times(0);
    EXPECT_CALL(form, ClearPicGraph(0));
    EXPECT_CALL(form, ClearPicGraph(1));
    DeleteAllGrp();
    EXPECT_EQ(GrpCount, 0);
    for (int s = 0; s < DataSlotCount; ++s)
        EXPECT_EQ(PkTable[s].PkCount, 3) << s;
    expectDrawingCleared();
}

TEST_F(DeleteAllGrpTest, EmptiesSlotsZeroToNAndTheSlotsTheGraphsUsed)
{
    listGraph(0, 4);
    listGraph(1, 5);
    listGraph(2, 6);
    EXPECT_CALL(form, DeleteGraph(0)).Times(3);
    EXPECT_CALL(form, Add_cboGraphSel()).Times(3);
    EXPECT_CALL(form, ClearPicGraph(0));
    EXPECT_CALL(form, ClearPicGraph(1));
    DeleteAllGrp();

    EXPECT_EQ(GrpCount, 0);
    for (int s = 0; s < DataSlotCount; ++s) {
        const bool emptied = s <= 2 || (s >= 4 && s <= 6);
        EXPECT_EQ(peakTableEmpty(s), emptied) << "slot " << s;
    }
    for (int16_t used : DataSlotUsed)
        EXPECT_EQ(used, BoolFalse);
    expectDrawingCleared();
}

// The user keeps an unsaved graph: the main window deletes nothing, so the kept graphs stay listed and
// counted and keep their peaks; asking once is enough.
TEST_F(DeleteAllGrpTest, RefusedDeletionKeepsTheListedGraphsAndTheirPeaks)
{
    listGraph(0, 0);
    listGraph(1, 5);
    EXPECT_CALL(form, DeleteGraph(0)).WillOnce(testing::Return());
    DeleteAllGrp();

    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(GrpList[1].DataNo, 5);
    EXPECT_EQ(PkTable[0].PkCount, 3);
    EXPECT_EQ(PkTable[5].PkCount, 3);
    EXPECT_TRUE(peakTableEmpty(1));
    expectDrawingCleared();
}

TEST(DrawSpectLists, ClearPkMarksEmptiesOneWindowAndIgnoresBadWindows)
{
    testsupport::resetStore();
    for (auto& lists : WinLists) {
        lists.PkMarkCh.fill(50);
        lists.PkMarkCount = 4;
    }
    ClearPkMarks(1);
    ClearPkMarks(3);
    ClearPkMarks(-1);
    EXPECT_EQ(WinLists[1].PkMarkCount, 0);
    EXPECT_EQ(WinLists[1].PkMarkCh[0], -1);
    EXPECT_EQ(WinLists[1].PkMarkCh[8191], -1);
    EXPECT_EQ(WinLists[1].PkMarkCh[8192], 50); // entry 8192 is never cleared
    EXPECT_EQ(WinLists[0].PkMarkCount, 4);
    EXPECT_EQ(WinLists[2].PkMarkCount, 4);
    testsupport::resetStore();
}
