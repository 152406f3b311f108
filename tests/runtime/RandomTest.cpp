/*
 * Checks that a seed and a stream number together fix the sequence of draws, that changing either
 * changes it, and that the checked draws lie from 0 up to but not including 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/runtime/Random.hpp"

namespace velmor {
namespace {

// The generator is taken by value, so drawing here does not advance the caller's copy.
std::vector<double> draws(SystemRandom random) {
    std::vector<double> drawn(8);
    for (double& draw : drawn) draw = random.next();
    return drawn;
}

TEST(SystemRandomTest, ASeedRepeatsItsDrawsAndEachStreamOfItIsItsOwn) {
    const std::vector<double> game = draws(SystemRandom(7, 0));
    EXPECT_EQ(draws(SystemRandom(7, 0)), game);
    EXPECT_NE(draws(SystemRandom(7, 1)), game);
    EXPECT_NE(draws(SystemRandom(8, 0)), game);
    // Seeds that differ only in their upper half are different seeds.
    EXPECT_NE(draws(SystemRandom(7 + (1ULL << 32), 0)), game);
    for (const double draw : game) {
        EXPECT_GE(draw, 0.0);
        EXPECT_LT(draw, 1.0);
    }
}

}  // namespace
}  // namespace velmor
