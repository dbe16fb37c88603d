// Storing the multi-peak fitter's result rows: peak records in the fitted graph's table, each peak's local
// background in the curve buffer, the "Fit" graph inserted or rebuilt in place and the fitted graph selected
// again, checked through the fake main window.
#include "PeakTableFixture.h"

#include "peaks/NaxFit.h"
#include "peaks/NaxFitStore.h"

#include <cmath>
#include <numbers>

using namespace peaks;
using store::GrpList;
using store::GrpSpect;
using store::PkTable;

namespace {

std::vector<int32_t> CurveAt(std::initializer_list<int> channels)
{
    std::vector<int32_t> v;
    for (int k : channels)
        v.push_back(CurveBuf[static_cast<size_t>(k)]);
    return v;
}

struct Row {
    double p; // position, counts index
    double h;
    double F; // FWHM
    double a, b, d;
    double origin;
};

class NaxFitStore : public peaktest::PeakTableFixture {
protected:
    NaxWorkRec w; // the fitter's work record

    void SetUp() override
    {
        PeakTableFixture::SetUp();
        NaxReDimWork(w);
        NaxReDimManual(w);
        files::SysPara.FitSetting.FitFuncType = 2; // Lorentz: the fitter's peaks are Gauss peaks all the same
        SetCounts(3, std::vector<int32_t>(300, 50));
    }

    void SetRows(const std::vector<Row>& rows, int first = 1)
    {
        int n = first;
        for (const Row& r : rows) {
            w.NaxResPeak(1, n) = r.p;
            w.NaxResPeak(2, n) = r.h;
            w.NaxResPeak(3, n) = r.F;
            w.NaxResBack(1, n) = r.a;
            w.NaxResBack(2, n) = r.b;
            w.NaxResBack(3, n) = r.d;
            w.NaxResOrigin[n] = r.origin;
            ++n;
        }
        w.NaxResultCount = static_cast<int16_t>(n - 1);
    }

};

TEST_F(NaxFitStore, RowsBecomePeakRecordsWithChannelsFromZero)
{
    ListGraph(0, 3, "run.xbm");
    InsertGraphGives(6);
    // The second row lies at channel 0, which the peak table refuses; its background is drawn all the same.
    SetRows({{101.5, 200, 6.0, 40, 0.5, 0.01, 100}, {1.0, 100, 2.0, 7, 0, 0, 1}});
    int16_t win = 0;
    int16_t grp = 0;
    NaxStoreAutoResult(w, win, grp, false);

    const store::PkBlock& t = PkTable[3];
    ASSERT_EQ(t.PkCount, 1);
    const store::PkRec& r = t.PkRec[0];
    EXPECT_EQ(r.FitValid, store::BoolTrue);
    EXPECT_EQ(r.FuncType, 1);
    EXPECT_EQ(r.Height, 200);
    EXPECT_EQ(r.GaussFrac, 1.0);
    EXPECT_EQ(r.HalfWidth, 3.0);
    EXPECT_EQ(r.PosCh, 100.5);
    EXPECT_EQ(r.BgConst, 0);
    EXPECT_EQ(r.BgSlope, 0);
    EXPECT_EQ(r.FitEngine, 0);
    EXPECT_NEAR(r.Area, 200 * 3.0 * std::sqrt(std::numbers::pi / std::numbers::ln2), 1e-6);

    // Channels R(95.5) - 1 = 95 .. R(107.5) - 1 = 107, background about counts index 100.
    // x = -4 gives 38.16, x = 0 40, x = 8 44.64.
    EXPECT_EQ(CurveAt({94, 95, 99, 107, 108}), (std::vector<int32_t>{0, 38, 40, 45, 0}));
    EXPECT_EQ(CurveAt({0, 1, 2, 3}), (std::vector<int32_t>{7, 7, 7, 0}));
}

TEST_F(NaxFitStore, ManualStoresOnlyTheAppendedRows)
{
    ListGraph(0, 3, "run.xbm");
    InsertGraphGives(6);
    w.NaxPeakNum = 2;
    SetRows({{50, 1, 4, 0, 0, 0, 0}, {60, 1, 4, 0, 0, 0, 0}, {70, 1, 4, 0, 0, 0, 0}, {80, 1, 4, 0, 0, 0, 0},
             {90, 1, 4, 0, 0, 0, 0}, {95, 1, 4, 0, 0, 0, 0}, {151, 300, 8, 60, 0, 0, 150}, {171, 200, 0, 60, 0, 0, 150}});
    int16_t win = 0;
    int16_t grp = 0;
    NaxStoreManualResult(w, win, grp, false);
    const store::PkBlock& t = PkTable[3];
    ASSERT_EQ(t.PkCount, 2);
    EXPECT_EQ(t.PkRec[0].PosCh, 150);
    EXPECT_EQ(t.PkRec[1].PosCh, 170);
    EXPECT_EQ(t.PkRec[0].FitEngine, 1);
    EXPECT_EQ(t.PkRec[1].FitEngine, 1);
    for (const store::PkRec& r : {t.PkRec[0], t.PkRec[1], PkTable[6].PkRec[0]}) {
        EXPECT_EQ(r.FuncType, 1); // Gauss with the settings at Lorentz, in the "Fit" graph's copy too
        EXPECT_EQ(r.GaussFrac, 1.0);
    }
    // The zero-width row draws no background.
    EXPECT_EQ(CurveBuf[150], 60);
    EXPECT_EQ(CurveBuf[170], 0);
}

TEST_F(NaxFitStore, DrawCurveWindowsOverlapsAndEdges)
{
    // Peaks at 100 and 110 with F = 8: the second overwrites channels 101..107 of the first.
    NaxDrawCurve(100, 1, 8, 10, 0, 0, 100);
    NaxDrawCurve(110, 1, 8, 20, 0, 0, 110);
    EXPECT_EQ(CurveAt({90, 91, 100, 101, 117, 118}), (std::vector<int32_t>{0, 10, 10, 20, 20, 0}));

    // Half-way values round to even: p = 100.5, F = 2 gives channels 97..101; the slope about the origin
    // gives x = k + 1 - 100.5 (half-way values of the curve round to even too).
    CurveBuf.fill(0);
    NaxDrawCurve(100.5, 1, 2, 100, 1, 0, 100.5);
    EXPECT_EQ(CurveAt({96, 97, 98, 99, 100, 101, 102}), (std::vector<int32_t>{0, 98, 98, 100, 100, 102, 0}));

    // Windows reaching past either end of the buffer, huge values and a negative width.
    CurveBuf.fill(0);
    NaxDrawCurve(8190, 1, 10, 5, 0, 0, 0);
    NaxDrawCurve(2, 1, 5, 1e12, 0, 0, 0);
    NaxDrawCurve(3000, 1, -5, 9, 0, 0, 0);
    NaxDrawCurve(1e9, 1, 10, 9, 0, 0, 0);
    EXPECT_EQ(CurveAt({8191, 8179, 8178, 0, 6, 7, 3000, 4000}),
              (std::vector<int32_t>{5, 5, 0, 2147483647, 2147483647, 0, 0, 0}));
}

// The "Fit" graph: inserted above the fitted graph (which is then selected one entry lower), or rebuilt in
// place; in the expanded view the window becomes 0; without a free slot no graph is built or selected.
TEST_F(NaxFitStore, FitGraphInsertedOrRebuiltAndFittedGraphReselected)
{
    const struct {
        const char* name;
        bool fitAtEntry0;
        int16_t insertSlot;
        bool expanded;
        int16_t winAfter;
        int16_t selected; // list entry selected again, -1 none
    } cases[] = {
        {"insert", false, 6, false, 1, 2},
        {"insert, expanded", false, 6, true, 0, 2},
        {"reuse", true, -1, false, 1, 1},
        {"reuse, expanded", true, -1, true, 0, 1},
        {"no free slot", false, -1, true, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::Mock::VerifyAndClearExpectations(&form);
        GrpList.fill(store::GrpListRec{});
        store::GrpCount = 0;
        store::GrpInfo[6] = store::MeasHeader{};
        for (int16_t slot : {3, 6})
            store::EmptyPkTable(slot);
        if (c.fitAtEntry0) {
            ListGraph(0, 6, "Fit");
            store::GrpInfo[6].ProcFlags = store::ProcFit;
        } else {
            ListGraph(0, 4, "other.xbm");
        }
        ListGraph(1, 3, "run.xbm");
        InsertGraphGives(c.insertSlot);
        SetRows({{101.5, 200, 6.0, 40, 0.5, 0.01, 100}});

        EXPECT_CALL(form, InsertGraph()).Times(c.fitAtEntry0 ? 0 : 1);
        EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit")).Times(c.selected >= 0 ? 1 : 0);
        if (c.selected >= 0)
            EXPECT_CALL(form, Change_cboGrphSel(c.winAfter, c.selected));
        else
            EXPECT_CALL(form, Change_cboGrphSel(::testing::_, ::testing::_)).Times(0);
        int16_t win = 1;
        int16_t grp = 1;
        const int16_t fitted = NaxStoreAutoResult(w, win, grp, c.expanded);
        EXPECT_EQ(win, c.winAfter);
        EXPECT_EQ(fitted, c.selected >= 0 ? c.selected : 1);
        EXPECT_EQ(PkTable[3].PkCount, 1); // stored in every case
        if (c.selected >= 0) {
            EXPECT_EQ(GrpSpect[6].Count[100], 196); // the profile half a channel from the centre
            EXPECT_EQ(PkTable[6].PkCount, 1);
        }
    }
}

// An automatic fit that found nothing still rebuilds the "Fit" graph, from the peaks the graph had.
TEST_F(NaxFitStore, NothingFoundRebuildsFitGraphFromExistingPeaks)
{
    ListGraph(0, 6, "Fit");
    store::GrpInfo[6].ProcFlags = store::ProcFit;
    ListGraph(1, 3, "run.xbm");
    store::PkRec old = Peak(40, 2, 36, 44, 70);
    old.FitValid = store::BoolTrue;
    SetTable(3, {old});
    w.NaxResultCount = -1;
    EXPECT_CALL(form, SetGraph(0, 0, 6, "Fit"));
    EXPECT_CALL(form, Change_cboGrphSel(0, 1));
    int16_t win = 0;
    int16_t grp = 1;
    EXPECT_EQ(NaxStoreAutoResult(w, win, grp, false), 1);
    EXPECT_EQ(PkTable[3].PkCount, 1);
    EXPECT_EQ(GrpSpect[6].Count[40], 70);
}

} // namespace
