#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/gfx/SheetPacking.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

// Draws `frame` on a fresh stage placed as `place` says, into `canvas`.
template <typename Place>
void drawFrame(Renderer& canvas, const TextureFrame& frame, const Place& place) {
    Container root;
    place(root.add<Sprite>(frame));
    canvas.render(root);
}

// Five 12 x 10 frames and three columns past them, with ink against every kind of edge: the sheet's, a
// frame's next to another frame's ink, and none at all (frame 2).
class SheetPackingTest : public ::testing::Test {
protected:
    static constexpr int FRAME_WIDTH = 12;
    static constexpr int FRAME_HEIGHT = 10;

    SheetPackingTest() {
        struct Blob {
            int left, top, right, bottom;
        };
        const Blob blobs[] = {
            {0, 0, 3, 2},     // frame 0, against the sheet's left and top edges
            {17, 3, 19, 5},   // frame 1, alone in its middle
            {46, 5, 48, 9},   // frame 3, against its right edge, beside frame 4's ink
            {48, 7, 50, 10},  // frame 4, against its left edge and the sheet's bottom
            {58, 5, 63, 7},   // frame 4's right edge and the columns past the last frame
        };
        writePicture(assets.path() / "sheet.png", 5 * FRAME_WIDTH + 3, FRAME_HEIGHT, [&](int x, int y) {
            for (const Blob& blob : blobs) {
                if (x < blob.left || x >= blob.right || y < blob.top || y >= blob.bottom) continue;
                const auto alpha = static_cast<std::uint32_t>((x * 37 + y * 91 + 40) % 255 + 1);
                const std::uint32_t red = alpha * static_cast<std::uint32_t>((x * 13 + y * 7) % 256) / 255;
                return alpha << 24 | red << 16 | (alpha / 2) << 8 | alpha / 3;
            }
            return 0u;
        });
    }

    TextureFrame sheetFrame(int i) {
        return textures.load("sheet.png").frame({double(i * FRAME_WIDTH), 0, FRAME_WIDTH, FRAME_HEIGHT});
    }

    velmor::test::TempFolder assets;
    TextureCache textures{assets.path()};
    Renderer fromSheet{240, 192};
    Renderer packed{240, 192};
};

TEST_F(SheetPackingTest, FramesAreCutToTheirInkAndKeepTheirWholeSize) {
    const std::vector<TextureFrame>& frames = textures.loadSheet("sheet.png", FRAME_WIDTH, FRAME_HEIGHT);
    ASSERT_EQ(frames.size(), 5u);
    for (const TextureFrame& frame : frames) {
        EXPECT_EQ(frame.texture, frames[0].texture);
        EXPECT_TRUE(frame.drawable());
        EXPECT_EQ(frame.width(), FRAME_WIDTH);
        EXPECT_EQ(frame.height(), FRAME_HEIGHT);
    }
    // Frame 1's ink, 2 x 2 at (5, 3) in the frame, with two transparent pixels around it.
    ASSERT_TRUE(frames[1].trim);
    EXPECT_EQ(frames[1].trim->at.x, 3);
    EXPECT_EQ(frames[1].trim->at.y, 1);
    EXPECT_EQ(frames[1].area.width, 6);
    EXPECT_EQ(frames[1].area.height, 6);
    EXPECT_EQ(frames[2].area.width * frames[2].area.height, 1) << "a frame without ink keeps one pixel";
    EXPECT_EQ(&textures.loadSheet("sheet.png", FRAME_WIDTH, FRAME_HEIGHT), &frames) << "read once";
    EXPECT_THROW(textures.loadSheet("missing.png", FRAME_WIDTH, FRAME_HEIGHT), PictureError);
}

// The largest difference of one channel between two 240 x 192 canvases.
int largestChannelDifference(const Renderer& canvas, const Renderer& expected) {
    int largest = 0;
    for (int i = 0; i < 240 * 192; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int got = static_cast<int>(canvas.pixels()[i] >> shift & 0xFF);
            const int wanted = static_cast<int>(expected.pixels()[i] >> shift & 0xFF);
            largest = std::max(largest, std::abs(got - wanted));
        }
    }
    return largest;
}

// Anywhere between pixels and partly off the canvas, mirrored or not, faded or not, a packed frame drawn at
// its size gives exactly the pixels of its frame of the sheet. Stretched, or shrunk down to a third, it may
// differ by a step of the sampler's weights (1/128, at most 2 in a channel): its rounding is centred on the
// rectangle drawn, which is smaller. Ink cut off, or another frame's ink, would differ by far more.
TEST_F(SheetPackingTest, APackedFrameDrawsThePixelsOfItsFrameOfTheSheet) {
    const std::vector<TextureFrame>& frames = textures.loadSheet("sheet.png", FRAME_WIDTH, FRAME_HEIGHT);
    std::mt19937 random(23);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<>(low, high)(random);
    };
    const double scales[] = {1, -1, 1.1, 0.9, -1.7, 2, -0.95};
    const double opacities[] = {1, 1, 0.6};
    int failures = 0;
    for (int round = 0; round < 400 && failures < 5; ++round) {
        const int frame = round % 5;
        const bool onPixels = round % 2 == 0;
        const auto at = [&](double low, double high) {
            return onPixels ? std::floor(between(low, high)) : between(low, high);
        };
        const bool ownSize = round % 3 == 0;
        const double width = ownSize ? FRAME_WIDTH : at(5, 40);
        const double height = ownSize ? FRAME_HEIGHT : at(3, 30);
        const double x = at(-20, 250);
        const double y = at(-20, 200);
        const double scaleX = ownSize ? scales[round % 2] : scales[round % 7];
        const double scaleY = ownSize ? scales[(round / 2) % 2] : scales[(round / 7) % 7];
        const double opacity = opacities[round % 3];
        const bool centred = round % 4 < 2;
        const auto place = [&](Sprite& sprite) {
            if (centred) sprite.setAnchor(0.5, 0.5);
            sprite.setSize(width, height);
            sprite.setPosition(x, y);
            sprite.setScale(scaleX, scaleY);
            sprite.setAlpha(opacity);
        };
        drawFrame(fromSheet, sheetFrame(frame), place);
        drawFrame(packed, frames[frame], place);
        const int differing = pixelsDiffering(packed, fromSheet);
        const int difference = largestChannelDifference(packed, fromSheet);
        const bool same = ownSize ? differing == 0 : difference <= 2;
        if (!same) ++failures;
        EXPECT_TRUE(same) << differing << " pixels differ, by up to " << difference << ": frame " << frame
                          << " drawn " << width << "x" << height << " at " << x << "," << y << " scaled "
                          << scaleX << "," << scaleY << " opacity " << opacity << (centred ? " centred" : "");
    }
}

// The characters' sheets as the game ships them, every frame where the girl stands and where a battle moves
// her, facing either way: the same pixels from a small part of the memory.
TEST(ShippedSheetPackingTest, EveryCharacterFrameDrawsAsBeforeFromAFractionOfThePixels) {
    TextureCache textures(std::filesystem::path(VELMOR_SOURCE_DIR) / "assets");
    Renderer fromSheet{240, 192};
    Renderer packed{240, 192};
    for (const std::string character : {"gal", "enemy1", "enemy2", "enemy3", "enemy4", "enemy5"}) {
        const std::string path = "character/" + character + "/main.png";
        const Texture& sheet = textures.load(path);
        const std::vector<TextureFrame>& frames = textures.loadSheet(path, 192, 96);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(sheet.width() / 192)) << character;
        const Texture& picture = *frames[0].texture;
        EXPECT_LT(picture.width() * picture.height(), sheet.width() * sheet.height() / 4) << character;

        for (std::size_t i = 0; i < frames.size(); ++i) {
            for (const auto& [x, y, scaleX] : {std::tuple{120.0, 90.0, 1.0}, std::tuple{120.0, 90.0, -1.0},
                                               std::tuple{97.5, 83.25, -1.0}}) {
                const auto place = [&](Sprite& sprite) {
                    sprite.setAnchor(0.5, 0.5);
                    sprite.setPosition(x, y);
                    sprite.setScale(scaleX, 1);
                };
                drawFrame(fromSheet, sheet.frame({double(i) * 192, 0, 192, 96}), place);
                drawFrame(packed, frames[i], place);
                EXPECT_EQ(pixelsDiffering(packed, fromSheet), 0)
                    << character << " frame " << i << " at " << x << "," << y << " scaled " << scaleX;
            }
        }
    }
}

}  // namespace
}  // namespace velmor::gfx::test
