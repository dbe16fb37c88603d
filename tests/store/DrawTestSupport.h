// Shared pieces of the plot-engine tests: a fixture that opens window 0 on a recording target with a fake
// main window, and filters over the recorded drawing.
#pragma once

#include "support/FakeMainForm.h"
#include "support/SubsystemReset.h"

#include "platform/RecordingTarget.h"
#include "store/DrawSpect.h"

#include <QColor>
#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace drawtest {

using platform::DrawRecord;
using platform::rgb;
using Op = platform::DrawRecord::Op;

inline constexpr platform::Rgb Black = rgb(0, 0, 0);
inline constexpr platform::Rgb White = rgb(255, 255, 255);
inline constexpr platform::Rgb Navy = rgb(0, 0, 64);
inline constexpr platform::Rgb Green = rgb(0, 200, 0);
inline constexpr platform::Rgb Orange = rgb(255, 160, 0);
inline constexpr platform::Rgb Yellow = rgb(255, 255, 0);
inline constexpr platform::Rgb Magenta = rgb(255, 0, 255);
inline constexpr platform::Rgb Red = rgb(255, 0, 0);
inline constexpr platform::Rgb LightRed = rgb(255, 100, 100);

// A colour or a pixel of a picture as 0xRRGGBB, for comparing the two.
inline QRgb RgbOf(platform::Rgb color) { return platform::toQColor(color).rgb() & 0xFFFFFF; }
inline QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

inline std::vector<DrawRecord> Select(const platform::RecordingTarget& target,
                                      const std::function<bool(const DrawRecord&)>& keep)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : target.records())
        if (keep(r))
            out.push_back(r);
    return out;
}

inline std::vector<DrawRecord> OfOp(const platform::RecordingTarget& target, Op op)
{
    return Select(target, [op](const DrawRecord& r) { return r.op == op; });
}

inline std::vector<DrawRecord> LinesIn(const platform::RecordingTarget& target, platform::Rgb color)
{
    return Select(target, [color](const DrawRecord& r) { return r.op == Op::Line && r.color == color; });
}

// Window targets never outlive a test: the engine's windows are unbound when it ends.
inline void UnbindWindows()
{
    for (auto& w : store::DrawWins)
        w.PicWin = nullptr;
    store::MirrorWin = 0;
}

// Window 0 opened on a 1201 x 601 pixel recording target: channels 0..8191, Y 0..1,000,000, nothing shown.
// The main window answers DotStep 1, PrnDrawWidth 3 and "printer, not preview".
class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        ON_CALL(form, DotStep()).WillByDefault(::testing::Return(1));
        ON_CALL(form, PrnDrawWidth()).WillByDefault(::testing::Return(3));
        ON_CALL(form, PreViewPb()).WillByDefault(::testing::Return(0));
        store::OpenGraphWin(0, pic, Navy);
        pic.clearRecords();
    }
    void TearDown() override { UnbindWindows(); }

    // Stores counts in slot grp of window 0 with a colour; channels beyond the counts keep 0.
    void Store(int16_t grp, const std::vector<int32_t>& counts, platform::Rgb color, int16_t win = 0)
    {
        store::SetGrpData(win, grp, counts, static_cast<int16_t>(counts.size()), color);
    }

    // The records of one kind that draw leaves on the picture.
    std::vector<DrawRecord> Drawn(Op op, const std::function<void()>& draw)
    {
        pic.clearRecords();
        draw();
        return OfOp(pic, op);
    }

    ::testing::NiceMock<FakeMainForm> form;
    platform::RecordingTarget pic{QSize(1201, 601)};
};

} // namespace drawtest
