/*
 * Checks that nearest-neighbour scaling from a 240 by 192 canvas to a window shows whole canvas
 * pixels and that canvasX() and canvasY() agree with what copy() drew. The parameterised test
 * fills a canvas whose pixels encode their own position, copies it into a window buffer, then
 * decodes each window pixel and compares it with the mapping. A second test covers positions
 * outside the window.
 */
#include "host/window/NearestScale.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmor::host {
namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 192;

struct ScaleCase {
    double scale;
    int windowWidth;
    int windowHeight;
    std::vector<int> firstColumns;  // the canvas columns shown by the first window columns
};

// Each canvas pixel holds its own position, so the window shows which one landed where.
std::vector<std::uint32_t> positionCanvas() {
    std::vector<std::uint32_t> canvas(WIDTH * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        // The column goes in the upper 16 bits and the row in the lower 16; both stay below 65536,
        // so the test can split them again without loss.
        for (int x = 0; x < WIDTH; ++x) canvas[y * WIDTH + x] = static_cast<std::uint32_t>(x << 16 | y);
    }
    return canvas;
}

class NearestScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NearestScaleTest, ShowsEveryCanvasPixelUnblendedAndMapsEachWindowPixelBackToTheOneItShows) {
    const ScaleCase& param = GetParam();
    const NearestScale scale(WIDTH, HEIGHT, param.windowWidth, param.windowHeight);
    const auto canvas = positionCanvas();
    std::vector<std::uint32_t> window(static_cast<std::size_t>(param.windowWidth * param.windowHeight));
    // Both row lengths are given in bytes, four for each 32-bit pixel.
    scale.copy(canvas.data(), WIDTH * 4, window.data(), param.windowWidth * 4);

    std::vector<bool> columnShown(WIDTH);
    std::vector<bool> rowShown(HEIGHT);
    for (int y = 0; y < param.windowHeight; ++y) {
        for (int x = 0; x < param.windowWidth; ++x) {
            const std::uint32_t shown = window[static_cast<std::size_t>(y * param.windowWidth + x)];
            const int canvasX = static_cast<int>(shown >> 16);
            const int canvasY = static_cast<int>(shown & 0xFFFF);
            // An ASSERT ends the test at the first mismatch, which would otherwise be reported for
            // up to 480 * 384 window pixels.
            ASSERT_EQ(scale.canvasX(x), canvasX)
                << "a press at column " << x << " lands elsewhere than shown";
            ASSERT_EQ(scale.canvasY(y), canvasY) << "a press at row " << y << " lands elsewhere than shown";
            columnShown[canvasX] = true;
            rowShown[canvasY] = true;
        }
    }
    EXPECT_EQ(columnShown, std::vector<bool>(WIDTH, true));
    EXPECT_EQ(rowShown, std::vector<bool>(HEIGHT, true));

    std::vector<int> firstColumns;
    for (int x = 0; x < static_cast<int>(param.firstColumns.size()); ++x)
        firstColumns.push_back(scale.canvasX(x));
    EXPECT_EQ(firstColumns, param.firstColumns);
    EXPECT_EQ(scale.canvasX(param.windowWidth - 1), WIDTH - 1);
    EXPECT_EQ(scale.canvasY(param.windowHeight - 1), HEIGHT - 1);
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, NearestScaleTest,
                         ::testing::Values(ScaleCase{1.0, 240, 192, {0, 1, 2, 3, 4, 5}},
                                           // Uneven: every other canvas column takes two window columns.
                                           ScaleCase{1.5, 360, 288, {0, 1, 1, 2, 3, 3}},
                                           ScaleCase{2.0, 480, 384, {0, 0, 1, 1, 2, 2}}),
                         [](const auto& testCase) {
                             return "Scale" + std::to_string(int(testCase.param.scale * 100));
                         });

TEST(NearestScaleOutsideTest, PositionsOutsideTheWindowGoOnAtTheSameScale) {
    const NearestScale scale(WIDTH, HEIGHT, 360, 288);
    // Outside the window the division must round down, not towards zero: at scale 1.5, -1 gives
    // -0.67 and so -1, where truncation would give 0, a column inside the canvas.
    EXPECT_EQ(scale.canvasX(-1), -1);
    EXPECT_EQ(scale.canvasX(-3), -2);
    // 360 / 1.5 is 240, one past the last canvas column, so the result is not clamped.
    EXPECT_EQ(scale.canvasX(360), 240);
    EXPECT_EQ(scale.canvasY(300), 200);
}

}  // namespace
}  // namespace velmor::host
