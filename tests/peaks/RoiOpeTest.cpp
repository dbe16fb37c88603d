#include "PeakTableFixture.h"

#include "peaks/RoiOpe.h"
#include "store/DrawSpectMarks.h"

using store::RoiRec;
using store::RoiTable;

namespace {

class RoiOpe : public peaktest::PeakTableFixture {
protected:
    static void SetRois(const std::vector<RoiRec>& rois)
    {
        RoiTable.RoiCount = static_cast<int16_t>(rois.size());
        for (size_t i = 0; i < rois.size(); ++i)
            RoiTable.RoiRec[i] = rois[i];
    }
    static RoiRec Roi(int16_t slot, int16_t startCh, int16_t endCh, int32_t colour = 0x123456)
    {
        RoiRec r;
        r.DataNo = slot;
        r.StartCh = startCh;
        r.EndCh = endCh;
        r.Colour = colour;
        return r;
    }
    static std::vector<std::string> Labels(int16_t win)
    {
        std::vector<std::string> out;
        const store::DrawLists& lists = store::WinLists[win];
        for (int i = 0; i < lists.TextCount; ++i) {
            const store::TextRec& t = lists.TextTbl[static_cast<size_t>(i)];
            out.push_back(t.Text.trimmed() + "@" + std::to_string(t.Ch));
        }
        return out;
    }
};

TEST_F(RoiOpe, FindAtUsesStrictBoundsAndTheSlot)
{
    EXPECT_EQ(peaks::RoiFindAt(-1, 50), -1); // empty table
    SetRois({Roi(2, 40, 60), Roi(3, 50, 70), Roi(2, 100, 110)});
    struct Case {
        int16_t slot;
        int16_t ch;
        int16_t expected;
    };
    for (const Case c : {Case{2, 40, -1}, {2, 41, 0}, {2, 59, 0}, {2, 60, -1}, {3, 55, 1}, {-1, 55, 0},
                         {-1, 65, 1}, {2, 105, 2}, {5, 105, -1}, {-1, 110, -1}})
        EXPECT_EQ(peaks::RoiFindAt(c.slot, c.ch), c.expected) << c.slot << " " << c.ch;
}

TEST_F(RoiOpe, GetAndCalcStat)
{
    std::vector<int32_t> counts(110, 0);
    counts[100] = 5;
    counts[101] = 9;
    counts[102] = 9;
    counts[103] = 2;
    SetCounts(2, counts);
    SetRois({Roi(2, 100, 103), Roi(2, 10, 20), Roi(2, -5, 8195)});
    for (int16_t n = 0; n < 3; ++n)
        peaks::RoiCalcStat(n);
    EXPECT_EQ(RoiTable.RoiRec[0].MaxCount, 9);
    EXPECT_EQ(RoiTable.RoiRec[0].PeakCh, 101); // the first of equal highest counts
    EXPECT_EQ(RoiTable.RoiRec[0].SumCount, 25);
    EXPECT_EQ(RoiTable.RoiRec[1].MaxCount, 0); // nothing above 0
    EXPECT_EQ(RoiTable.RoiRec[1].PeakCh, 0);
    EXPECT_EQ(RoiTable.RoiRec[2].SumCount, 25); // channels outside 0..8191 are not read

    int16_t st = -7;
    int16_t ed = -7;
    int32_t colour = -7;
    EXPECT_EQ(peaks::RoiGet(1, st, ed, colour), 0);
    EXPECT_EQ(st, 10);
    EXPECT_EQ(ed, 20);
    EXPECT_EQ(colour, 0x123456);
    for (const int16_t n : {int16_t{-1}, int16_t{3}, int16_t{10}}) {
        EXPECT_EQ(peaks::RoiGet(n, st, ed, colour), -1) << n;
        EXPECT_EQ(st, 10) << n;
        RoiTable.RoiRec[3].MaxCount = 4;
        peaks::RoiCalcStat(n);
        EXPECT_EQ(RoiTable.RoiRec[3].MaxCount, 4) << n;
    }
}

TEST_F(RoiOpe, SetColorRepaintsTheRangeAndRefreshesTheStatistics)
{
    std::vector<int32_t> counts(40, 1);
    counts[25] = 30;
    SetCounts(2, counts);
    SetRois({Roi(2, 5, 8), Roi(2, 30, 20)}); // the second range is stored reversed
    int16_t startCh = 20;
    int16_t endCh = 25;
    store::SetChColor(1, 2, startCh, endCh, 0x777777); // an earlier colour inside the range

    EXPECT_EQ(peaks::RoiSetColor(1, 1, startCh, endCh, 0x00AA00), 1);
    EXPECT_EQ(startCh, 20); // the caller's variables are put in order, the record is not
    EXPECT_EQ(endCh, 30);
    EXPECT_EQ(RoiTable.RoiRec[1].StartCh, 30);
    EXPECT_EQ(RoiTable.RoiRec[1].Colour, 0x00AA00);
    EXPECT_EQ(Colours(1, 2, 39), Painted(39, 20, 30, 0x00AA00));
    EXPECT_EQ(Colours(0, 2, 39), Painted(39, 0, -1, 0));

    // The statistics of a reversed range read no channel.
    EXPECT_EQ(RoiTable.RoiRec[1].SumCount, 0);
    peaks::RoiSetColor(0, 0, startCh, endCh, 0x00AA00);
    EXPECT_EQ(RoiTable.RoiRec[0].SumCount, 4);

    startCh = endCh = 99;
    EXPECT_EQ(peaks::RoiSetColor(0, 2, startCh, endCh, 0x00AA00), -1);
    EXPECT_EQ(startCh, 99);
    EXPECT_EQ(RoiTable.RoiRec[2].Colour, 0);
}

TEST_F(RoiOpe, LabelsReplaceEveryTextOfTheWindow)
{
    store::AddText(0, -1, 5, "old", 0, 10, store::BoolFalse);
    ListGraph(0, 2);
    ListGraph(1, 3);
    store::GrpList[2].DataNo = 5; // a free entry with a slot of its own
    for (int g = 3; g < store::MaxGraphs; ++g)
        store::GrpList[static_cast<size_t>(g)].DataNo = 9;
    SetRois({Roi(2, 40, 60), Roi(3, 70, 80), Roi(4, 90, 95)});
    peaks::RoiDrawLabels(0, 0x00FFFF);
    EXPECT_THAT(Labels(0), ::testing::ElementsAre("1@40", "2@70")); // slot 4 is no graph's
    EXPECT_EQ(store::WinLists[0].TextTbl[0].Color, 0x00FFFF);
    EXPECT_EQ(store::WinLists[0].TextTbl[0].FontSize, 10);
    EXPECT_TRUE(Labels(1).empty());

    SetRois({});
    pic0.clearRecords();
    pic1.clearRecords();
    peaks::RoiRedrawAll();
    EXPECT_TRUE(Labels(0).empty());
    EXPECT_TRUE(Labels(1).empty());
    EXPECT_FALSE(pic0.records().empty());
    EXPECT_FALSE(pic1.records().empty());
}

TEST_F(RoiOpe, RedrawAllLabelsBothWindowsInTheRoiTextColour)
{
    ListGraph(0, 2);
    for (int g = 1; g < store::MaxGraphs; ++g)
        store::GrpList[static_cast<size_t>(g)].DataNo = 9;
    SetRois({Roi(2, 40, 60)});
    peaks::RoiRedrawAll();
    for (const int16_t win : {int16_t{0}, int16_t{1}}) {
        EXPECT_THAT(Labels(win), ::testing::ElementsAre("1@40")) << win;
        EXPECT_EQ(store::WinLists[win].TextTbl[0].Color, peaktest::RoiTextColour) << win;
    }
}

} // namespace
