// Graph arithmetic into data slot 0: each operator with constants and with a second graph, rounding halves
// to even, the result's channel count, overflow leaving slot 0 as it was.
#include "mainwin/GrpCalc.h"
#include "store/Store.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace mainwin;
using store::GrpSpect;

void fill(int16_t slot, const std::vector<int32_t>& counts)
{
    GrpSpect[slot].ChCount = static_cast<int16_t>(counts.size());
    for (size_t i = 0; i < counts.size(); ++i)
        GrpSpect[slot].Count[i] = counts[i];
}

std::vector<int32_t> slot0(int n)
{
    return {GrpSpect[0].Count.begin(), GrpSpect[0].Count.begin() + n};
}

struct CalcCase {
    const char* what;
    GrpCalcTerms terms;
    std::vector<int32_t> expected; // slot 0's first five channels
    int16_t channels;              // slot 0's channel count afterwards
};

class GrpCalcTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        fill(0, {90, 91, 92, 93, 94, 95}); // the slot the result replaces: six channels
        fill(1, {7, 5, 10, -3, 0});        // Ga: five channels
        fill(2, {2, 2, 0, 4});             // Gb: four channels, shorter than Ga
    }
};

TEST_F(GrpCalcTest, ComputesEachOperatorIntoSlot0)
{
    // Channel 4 of Gb lies past its count: zero from the fresh work record.
    const std::vector<CalcCase> cases{
        {"+ constant", {1, GrpOpAdd, 1.5, GrpOpNone}, {8, 6, 12, -2, 2}, 5},
        {"- constant", {1, GrpOpSub, 0.5, GrpOpNone}, {6, 4, 10, -4, 0}, 5},
        {"x constant", {1, GrpOpMul, 0.5, GrpOpNone}, {4, 2, 5, -2, 0}, 5},
        {"÷ constant halves to even", {1, GrpOpDiv, 2, GrpOpNone}, {4, 2, 5, -2, 0}, 5},
        {"÷ 0 gives 0", {1, GrpOpDiv, 0, GrpOpNone}, {0, 0, 0, 0, 0}, 5},
        {"defaults x 0", {1, GrpOpMul, 0, GrpOpNone}, {0, 0, 0, 0, 0}, 5},
        {"Ga + Gb", {1, GrpOpAdd, 0, GrpOpAdd, 2, GrpOpAdd, 0}, {9, 7, 10, 1, 0}, 5},
        {"Ga - Gb", {1, GrpOpAdd, 0, GrpOpSub, 2, GrpOpAdd, 0}, {5, 3, 10, -7, 0}, 5},
        {"Ga x Gb", {1, GrpOpAdd, 0, GrpOpMul, 2, GrpOpAdd, 0}, {14, 10, 0, -12, 0}, 5},
        {"Ga ÷ Gb halves to even, 0 where Gb is 0", {1, GrpOpAdd, 0, GrpOpDiv, 2, GrpOpAdd, 0}, {4, 2, 0, -1, 0}, 5},
        {"(Ga x 2) - (Gb + 1)", {1, GrpOpMul, 2, GrpOpSub, 2, GrpOpAdd, 1}, {11, 7, 19, -11, 0}, 5},
        {"slot 0 from itself", {0, GrpOpAdd, 0, GrpOpNone}, {90, 91, 92, 93, 94}, 6},
    };
    for (const CalcCase& c : cases) {
        SetUp();
        EXPECT_TRUE(GrpCalcToSlot0(c.terms)) << c.what;
        EXPECT_EQ(slot0(5), c.expected) << c.what;
        EXPECT_EQ(GrpSpect[0].ChCount, c.channels) << c.what;
        EXPECT_EQ(GrpSpect[0].Count[5], 95) << c.what << ": channels past the result keep slot 0's counts";
    }
}

TEST_F(GrpCalcTest, OverflowLeavesSlot0Unchanged)
{
    fill(1, {1, INT_MAX});
    fill(2, {1, 2});
    const std::vector<std::pair<const char*, GrpCalcTerms>> cases{
        {"x constant", {1, GrpOpMul, 2, GrpOpNone}},
        {"+ constant", {1, GrpOpAdd, 1, GrpOpNone}},
        {"Ga x Gb", {1, GrpOpAdd, 0, GrpOpMul, 2, GrpOpAdd, 0}},
        {"Ga + Gb", {1, GrpOpAdd, 0, GrpOpAdd, 2, GrpOpAdd, 0}},
        {"- (Gb large)", {2, GrpOpAdd, 0, GrpOpSub, 1, GrpOpMul, -1}},
    };
    for (const auto& [what, terms] : cases) {
        EXPECT_FALSE(GrpCalcToSlot0(terms)) << what;
        EXPECT_EQ(slot0(6), (std::vector<int32_t>{90, 91, 92, 93, 94, 95})) << what;
        EXPECT_EQ(GrpSpect[0].ChCount, 6) << what;
    }
}

} // namespace
