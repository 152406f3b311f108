/*
 * Checks how DrawnBoxes gathers boxes on a 240 x 192 target: what is added gets cut to the target,
 * and an overfull list shrinks to one box. Areas given under a matrix become whole-pixel boxes.
 */
#include "frontend/gfx/DrawnBoxes.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velmor::gfx {
namespace {

std::vector<PixelBox> listed(const DrawnBoxes& drawn) {
    return {drawn.boxes().begin(), drawn.boxes().end()};
}

TEST(DrawnBoxesTest, BoxesAreCutToTheTargetAndTooManyBecomeTheOneAroundThem) {
    DrawnBoxes drawn(240, 192);
    drawn.add({-5, 10, 4, 20});
    drawn.add({230, 185, 260, 200});
    drawn.add({50, 50, 50, 60});  // empty
    EXPECT_EQ(listed(drawn), (std::vector<PixelBox>{{0, 10, 4, 20}, {230, 185, 240, 192}}));

    drawn.clear();
    // Equal boxes still take a place each, so these fill the list; the next one merges all into
    // left min(100, 3), top min(100, 150), right max(101, 4), bottom max(101, 160).
    for (std::size_t i = 0; i < DrawnBoxes::CAPACITY; ++i) drawn.add({100, 100, 101, 101});
    EXPECT_EQ(drawn.boxes().size(), DrawnBoxes::CAPACITY);
    drawn.add({3, 150, 4, 160});
    EXPECT_EQ(listed(drawn), (std::vector<PixelBox>{{3, 100, 101, 160}}));

    drawn.addWholeTarget();
    drawn.add({10, 10, 20, 20});
    EXPECT_EQ(listed(drawn), (std::vector<PixelBox>{{0, 0, 240, 192}}));
}

TEST(DrawnBoxesTest, TheReachOfAnAreaHoldsItsDeviceBoundsAndTheMargin) {
    const cairo_matrix_t mirroredAndScaled = {-2, 0, 0, 1.5, 100.25, 20};
    const cairo_matrix_t turned = {0, 1, -1, 0, 50, 50};
    const struct {
        Rect area;
        cairo_matrix_t toDevice;
        double margin;
        // Rounded outwards: x from 10 to 15, moved by 0.5 and widened by 1, spans 9.5 to 16.5,
        // hence 9 to 17. A NaN area gives the whole target.
        PixelBox reach;
    } cases[] = {
        {{10, 10, 5, 4}, {1, 0, 0, 1, 0.5, 0}, 1, {9, 9, 17, 15}},
        {{10, 10, 0, 8}, {1, 0, 0, 1, 0, 0}, 1, {9, 9, 11, 19}},  // a line
        {{10, 10, 5, 4}, mirroredAndScaled, 0, {70, 35, 81, 41}},
        {{0, 0, 10, 20}, turned, 2, {28, 48, 52, 62}},
        {{std::numeric_limits<double>::quiet_NaN(), 0, 1, 1}, {1, 0, 0, 1, 0, 0}, 1, {0, 0, 240, 192}},
    };
    for (const auto& c : cases) {
        DrawnBoxes drawn(240, 192);
        drawn.addReach(c.area, c.toDevice, c.margin);
        EXPECT_EQ(listed(drawn), std::vector<PixelBox>{c.reach}) << c.area.x << " " << c.area.y;
    }
}

}  // namespace
}  // namespace velmor::gfx
