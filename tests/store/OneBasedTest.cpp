// The one-based array: index i is storage element i, a brace list fills from element 0 as for std::array,
// and the sanitizer build stops at an index outside 1..Last.
#include "store/OneBased.h"

#include <gtest/gtest.h>

namespace {

using Vec = store::OneBasedArray<double, 3>;

TEST(OneBasedArray, IndexesAreStorageElements)
{
    Vec v{};
    for (int i = 1; i <= 3; ++i)
        v[i] = 10 * i;
    EXPECT_EQ(v.elems[0], 0);
    EXPECT_EQ(v.elems[3], 30);

    const Vec listed{0, 1.5, 2.5, 3.5}; // element 0 first
    EXPECT_EQ(listed[1], 1.5);
    EXPECT_EQ(listed[3], 3.5);
    Vec copy = listed;
    EXPECT_EQ(copy, listed);
    copy.fill(7);
    EXPECT_EQ(copy[2], 7);
    EXPECT_NE(copy, listed);
}

#ifdef KORVANE_BOUNDS_CHECK
TEST(OneBasedArrayDeathTest, IndexOutsideOneToLastStops)
{
    Vec v{};
    EXPECT_DEATH(v[0] = 1, "");
    EXPECT_DEATH(v[4] = 1, "");
}
#endif

} // namespace
