// A fresh store and plot engine for the overlay and annotation tests: windows opened on targets the test
// owns, and everything the tests switch (targets, mirror, printing state, the markers' observer) undone at
// the end.
#pragma once

#include "DrawTestSupport.h"

#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/RangeMarkerObserver.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class DrawSpectAnnotationTest : public ::testing::Test {
protected:
    DrawSpectAnnotationTest() { testsupport::resetStore(); }
    ~DrawSpectAnnotationTest() override
    {
        drawtest::UnbindWindows();
        store::DrawPrinting = store::BoolFalse;
        store::DrawOnPrinter = store::BoolFalse;
        store::ObserveRangeMarkers(nullptr);
    }

    // Window win on target, black, showing channels xStart..xStart+span-1 and Y 0..yMax (linear).
    static void openWindow(int16_t win, platform::DrawTarget& target, int16_t xStart, int16_t span, int32_t yMax)
    {
        store::OpenGraphWin(win, target, 0);
        store::SetChSpan(win, span);
        store::SetChStart(win, xStart);
        store::SetYRange(win, 0, yMax);
    }

    // A peak of height 800 at channel 300 on a level of 200, over 1024 channels, in slot grp.
    static void storePeak(int16_t win, int16_t grp, int32_t color)
    {
        std::vector<int32_t> counts(1024);
        for (int ch = 0; ch < 1024; ++ch)
            counts[ch] = 200 + static_cast<int32_t>(800 * std::exp(-std::pow((ch - 300) / 40.0, 2)));
        store::SetGrpData(win, grp, counts, 1024, color);
    }

    // Stores count at channel ch of slot grp of win directly.
    static void setCount(int16_t win, int16_t grp, int ch, int32_t count)
    {
        store::DrawWins[win].Slot[grp].GrpData[ch] = count;
    }
};
