#include "PeakTableFixture.h"

#include "peaks/FitGraph.h"

using store::GrpInfo;
using store::GrpList;
using store::GrpSpect;
using store::PkTable;
using ::testing::_;
using ::testing::Return;

namespace {

// Graph "run.xbm" in slot 4 with a fitted Gauss peak of height 500 at channel 60 and an unfitted one.
class FitGraph : public peaktest::PeakTableFixture {
protected:
    void SetUp() override
    {
        PeakTableFixture::SetUp();
        GrpSpect[4].ChCount = 120;
        GrpInfo[4].MsuName.assign("run 7");
        GrpInfo[4].ProcFlags = store::ProcSmooth;
        store::PkRec fitted = Peak(60, 3, 50, 70, 500);
        fitted.FitValid = store::BoolTrue;
        SetTable(4, {fitted, Peak(90, 3, 85, 95, 800)});
    }


    void ExpectFitSlot(int16_t fitSlot) const
    {
        EXPECT_EQ(GrpSpect[fitSlot].ChCount, 120);
        EXPECT_EQ(GrpSpect[fitSlot].Count[60], 500);
        EXPECT_EQ(GrpSpect[fitSlot].Count[57], 250); // one half width off the centre
        EXPECT_EQ(GrpSpect[fitSlot].Count[90], 0); // the unfitted peak is not drawn
        EXPECT_EQ(GrpSpect[fitSlot].Count[119], 0);
        EXPECT_EQ(GrpInfo[fitSlot].MsuName.trimmed(), "run 7");
        EXPECT_EQ(GrpInfo[fitSlot].ProcFlags, store::ProcSmooth | store::ProcFit);
        EXPECT_EQ(GrpInfo[4].ProcFlags, store::ProcSmooth);
        EXPECT_EQ(PkTable[fitSlot].PkCount, 2);
        EXPECT_EQ(PkTable[fitSlot].PkRec[1].PosCh, 90);
    }
};

TEST_F(FitGraph, InsertsAFitGraphAtEntryZero)
{
    ListGraph(0, 4, "run.xbm");
    ListGraph(1, 2, "other.xbm");
    InsertGraphGives(6);
    int32_t countWhenRegistered = -1;
    ::testing::InSequence order;
    EXPECT_CALL(form, InsertGraph());
    EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit")).WillOnce([&countWhenRegistered](auto, auto, auto, auto) {
        countWhenRegistered = GrpSpect[6].Count[60];
    });
    EXPECT_CALL(form, Change_cboGrphSel(1, 1)); // the fitted graph, now one entry down

    EXPECT_EQ(peaks::RebuildFitGraph(1, 0), 1);
    EXPECT_EQ(countWhenRegistered, 500); // the curve is ready when the main window takes it
    ExpectFitSlot(6);
}

TEST_F(FitGraph, ReusesAFitGraphAtEntryZero)
{
    ListGraph(0, 6, "Fit");
    GrpInfo[6].ProcFlags = store::ProcFit;
    GrpSpect[6].ChCount = 300;
    GrpSpect[6].Count.fill(33);
    ListGraph(1, 2, "other.xbm");
    ListGraph(2, 4, "run.xbm");
    ::testing::InSequence order;
    EXPECT_CALL(form, InsertGraph()).Times(0);
    EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit"));
    EXPECT_CALL(form, Change_cboGrphSel(0, 2));

    EXPECT_EQ(peaks::RebuildFitGraph(0, 2), 2);
    ExpectFitSlot(6);
    EXPECT_EQ(GrpSpect[6].Count[200], 33); // beyond the new channel count the old counts stay
}

TEST_F(FitGraph, NothingIsRebuiltWithoutASlotOrAGraph)
{
    ListGraph(0, 4, "run.xbm");
    EXPECT_CALL(form, InsertGraph()).WillOnce(Return(-1));
    EXPECT_CALL(form, SetGraph(_, _, _, _)).Times(0);
    EXPECT_CALL(form, Change_cboGrphSel(_, _)).Times(0);

    EXPECT_EQ(peaks::RebuildFitGraph(0, 0), -1);
    EXPECT_EQ(peaks::RebuildFitGraph(0, 1), -1);  // an empty entry
    EXPECT_EQ(peaks::RebuildFitGraph(0, 10), -1); // no entry
    GrpList[0].DataNo = 14;
    EXPECT_EQ(peaks::RebuildFitGraph(0, 0), -1);
    EXPECT_EQ(GrpSpect[6].ChCount, 0);
}

} // namespace
