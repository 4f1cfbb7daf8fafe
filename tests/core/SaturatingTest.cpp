/*
 * Runs one table of sums and differences, with limits taken from the type, for 32-bit and 64-bit
 * integers: a result beyond either limit must stop at that limit, and one within range must stay
 * exact.
 */
#include "game/core/Saturating.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

template <class T>
struct Case {
    T a, b, sum, diff;
};

template <class T>
void CheckLimits() {
    constexpr T kMax = std::numeric_limits<T>::max(), kMin = std::numeric_limits<T>::min();
    // -1 - kMin is exactly kMax and needs no clamping, while 0 - kMin is one too large and stops
    // there.
    const Case<T> cases[] = {
        {0, 0, 0, 0},
        {5, -7, -2, 12},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 4, 5, kMax, kMax - 9},
        {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1},
        {kMin + 14, -15, kMin, kMin + 29},
        {kMin, kMin, kMin, 0},
        {kMin, kMax, -1, kMin},
        {kMax, kMin, -1, kMax},
        {-1, kMin, kMin, kMax},
        {0, kMin, kMin, kMax},
        {-2, kMax, kMax - 2, kMin},
    };
    for (const Case<T>& c : cases) {
        EXPECT_EQ(Saturating::Add<T>(c.a, c.b), c.sum) << +c.a << " + " << +c.b;
        EXPECT_EQ(Saturating::Sub<T>(c.a, c.b), c.diff) << +c.a << " - " << +c.b;
    }
}

TEST(Saturating, StopsAtTheLimitsOfEachSavedWidth) {
    CheckLimits<int32_t>();
    CheckLimits<int64_t>();
    static_assert(Saturating::Add<int32_t>(INT32_MAX - 2, 5) == INT32_MAX);  // usable in constants
}

}  // namespace
