/*
 * Checks how boxes gather into parts, each with a mask of its layers, and how reachedBy narrows
 * those parts to what two drawings cover. Part lists are compared through listed, by value and in
 * order. restart empties the parts and sets what first() returns.
 */
#include "frontend/gfx/SteadyTop.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velmor::gfx {
namespace {

struct Listed {
    PixelBox box;
    std::uint64_t layers;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> listed(std::span<const SteadyTop::Part> parts) {
    std::vector<Listed> out;
    for (const SteadyTop::Part& part : parts) out.push_back({part.box, part.layers});
    return out;
}

// A box joins every part it overlaps, also those only the joined box reaches; boxes that just touch stay
// apart. One part too many joins them all.
TEST(SteadyTopTest, OverlappingBoxesJoinWithTheirLayersAndTooManyBecomeOne) {
    SteadyTop top;
    top.restart(10);
    top.add({0, 0, 10, 10}, 0);
    top.add({20, 0, 30, 10}, 1);
    top.add({10, 0, 20, 10}, 2);   // touches both
    top.add({50, 50, 50, 60}, 3);  // empty
    EXPECT_EQ(listed(top.parts()),
              (std::vector<Listed>{{{0, 0, 10, 10}, 1}, {{20, 0, 30, 10}, 2}, {{10, 0, 20, 10}, 4}}));
    // Overlaps only the second part; their union {20, 0, 60, 40} still just touches the one ending
    // at x 20.
    top.add({25, 5, 60, 40}, 4);
    top.add({5, 35, 30, 45}, 0);
    // Layer n sets bit n; the empty box left no bit 3.
    EXPECT_EQ(listed(top.parts()), (std::vector<Listed>{{{0, 0, 60, 45}, 0b10111}}))
        << "the last box overlaps one part; the box they make overlaps the other two";
    EXPECT_EQ(top.first(), 10u);

    top.restart(3);
    EXPECT_TRUE(top.parts().empty());
    // One-pixel gaps keep these boxes apart.
    for (int i = 0; i < static_cast<int>(SteadyTop::CAPACITY); ++i) top.add({i * 2, 0, i * 2 + 1, 1}, i % 2);
    EXPECT_EQ(top.parts().size(), SteadyTop::CAPACITY);
    top.add({0, 100, 1, 101}, 5);
    // The right edge 63 is 31 * 2 + 1, so it holds only for a CAPACITY of 32.
    EXPECT_EQ(listed(top.parts()), (std::vector<Listed>{{{0, 0, 63, 101}, 0b100011}}));
}

TEST(SteadyTopTest, AReachedPartIsTheBoxAroundWhatItSharesWithTheDrawingBeforeAndNow) {
    SteadyTop top;
    top.restart(0);
    top.add({10, 10, 50, 30}, 0);
    top.add({100, 10, 140, 30}, 1);
    top.add({200, 100, 220, 120}, 2);
    DrawnBoxes before(240, 192);
    DrawnBoxes now(240, 192);
    before.add({0, 0, 15, 12});
    now.add({40, 25, 45, 100});
    now.add({130, 0, 131, 192});
    // The first part shares {10, 10, 15, 12} with before and {40, 25, 45, 30} with now; the third
    // meets neither and is left out.
    EXPECT_EQ(listed(top.reachedBy(before, now)),
              (std::vector<Listed>{{{10, 10, 45, 30}, 1}, {{130, 10, 131, 30}, 2}}));
    now.clear();
    EXPECT_EQ(listed(top.reachedBy(before, now)), (std::vector<Listed>{{{10, 10, 15, 12}, 1}}));
}

}  // namespace
}  // namespace velmor::gfx
