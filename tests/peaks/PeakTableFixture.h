// The store, a fake main window and graph windows 0 and 1 opened on recording targets, for the peak and
// ROI table tests; helpers to list graphs, build peak records and read the channel colours of a window.
#pragma once

#include "support/FakeMainForm.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include "files/FilePara.h"
#include "platform/RecordingTarget.h"
#include "store/DrawSpect.h"
#include "store/Store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace peaktest {

inline constexpr int32_t PeakWindowColour = 0x00C000; // ColorTbl(16) in these tests
inline constexpr int32_t RoiTextColour = 0x0000FF;    // ColorTbl(12)

class PeakTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        files::SysPara = files::SysParaRec{};
        files::SysPara.ColorTbl[files::ColorPeakCurve] = PeakWindowColour;
        files::SysPara.ColorTbl[files::ColorRoiText] = RoiTextColour;
        ON_CALL(form, DotStep()).WillByDefault(::testing::Return(1));
        store::OpenGraphWin(0, pic0, 0);
        store::OpenGraphWin(1, pic1, 0);
    }
    void TearDown() override
    {
        for (auto& w : store::DrawWins)
            w.PicWin = nullptr;
    }

    // Lists graph entry grp (window 0) on data slot slot.
    static void ListGraph(int16_t grp, int16_t slot, const std::string& name = "a.xbm")
    {
        store::GrpList[grp] = store::GrpListRec{1, 0, slot, store::BoolTrue, name, 0};
        store::GrpCount = static_cast<int16_t>(std::max<int>(store::GrpCount, grp + 1));
        store::DataSlotUsed[slot] = store::BoolTrue;
    }

    static store::PkRec Peak(double posCh, double halfWidth, int16_t startCh, int16_t endCh, double height = 100)
    {
        store::PkRec r;
        r.FuncType = 1;
        r.Height = height;
        r.GaussFrac = 1;
        r.HalfWidth = halfWidth;
        r.PosCh = posCh;
        r.StartCh = startCh;
        r.EndCh = endCh;
        return r;
    }

    // Puts records straight into slot's table, as a loaded file would.
    static void SetTable(int16_t slot, const std::vector<store::PkRec>& peaks)
    {
        store::PkBlock& t = store::PkTable[slot];
        t.PkCount = static_cast<int16_t>(peaks.size());
        for (size_t i = 0; i < peaks.size(); ++i)
            t.PkRec[i] = peaks[i];
    }

    // Counts of slot's first channels; the channel count becomes size of counts.
    static void SetCounts(int16_t slot, const std::vector<int32_t>& counts)
    {
        store::GrpSpect[slot].ChCount = static_cast<int16_t>(std::min<size_t>(counts.size(), store::MaxChannels));
        std::copy_n(counts.begin(), store::GrpSpect[slot].ChCount, store::GrpSpect[slot].Count.begin());
    }

    // Colour of every channel 0..last of slot in window win.
    static std::vector<int32_t> Colours(int16_t win, int16_t slot, int last)
    {
        const auto& c = store::DrawWins[win].Slot[slot].ChColor;
        return {c.begin(), c.begin() + last + 1};
    }

    // Colours 0..last with colour on from..to and 0 elsewhere.
    static std::vector<int32_t> Painted(int last, int from, int to, int32_t colour)
    {
        std::vector<int32_t> v(static_cast<size_t>(last + 1), 0);
        for (int ch = from; ch <= to; ++ch)
            v[static_cast<size_t>(ch)] = colour;
        return v;
    }

    // The main window's InsertGraph: every entry moves one place down and entry 0 takes slot (-1: none free).
    void InsertGraphGives(int16_t slot)
    {
        ON_CALL(form, InsertGraph()).WillByDefault([slot] {
            if (slot < 0)
                return slot;
            std::move_backward(store::GrpList.begin(), store::GrpList.end() - 1, store::GrpList.end());
            store::GrpList[0] = store::GrpListRec{};
            ++store::GrpCount;
            return slot;
        });
    }

    // The main window's SetGraph fills the list entry as registering a graph does.
    void SetGraphFillsTheEntry()
    {
        ON_CALL(form, SetGraph).WillByDefault([](int16_t, int16_t grp, int16_t slot, const std::string& name) {
            store::GrpList[grp] = store::GrpListRec{1, 0, slot, store::BoolTrue, name, 0};
        });
    }

    // The main window's range markers stand at channels S and E (-1: no region marked).
    void Markers(int16_t S, int16_t E)
    {
        using ::testing::_;
        ON_CALL(form, GetRegions(_, _))
            .WillByDefault(::testing::DoAll(::testing::SetArgReferee<0>(S), ::testing::SetArgReferee<1>(E),
                                            ::testing::Return(S < 0 ? 0 : -1)));
    }

    ::testing::NiceMock<FakeMainForm> form;
    ScriptedDialogs dialogs;
    platform::RecordingTarget pic0{QSize(400, 200)};
    platform::RecordingTarget pic1{QSize(400, 200)};
};

} // namespace peaktest
