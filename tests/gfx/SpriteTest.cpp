#include <gtest/gtest.h>

#include <fstream>

#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        // Four columns: red, green, blue, white.
        writePicture(assets.path() / "stripes.png", 4, 2, [](int x, int) {
            const std::uint32_t columns[] = {kRed, kGreen, kBlue, kWhite};
            return columns[x];
        });
        // Two 4 x 2 frames side by side: red, then blue.
        writePicture(assets.path() / "sheet.png", 8, 2, [](int x, int) { return x < 4 ? kRed : kBlue; });
    }

    velmor::test::TempFolder assets;
    TextureCache textures{assets.path()};
    Renderer canvas{240, 192};
    Container stage;
};

TEST_F(SpriteTest, DrawsThePictureAtItsPositionAndSize) {
    stage.add<Sprite>(textures.load("stripes.png").whole()).setPosition(10, 10);
    canvas.render(stage);

    EXPECT_EQ(rgbAt(canvas, 10, 10), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 11, 11), 0x00FF00u);
    EXPECT_EQ(rgbAt(canvas, 12, 10), 0x0000FFu);
    EXPECT_EQ(rgbAt(canvas, 13, 11), 0xFFFFFFu);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 8);
}

TEST_F(SpriteTest, NegativeScaleMirrorsAboutTheAnchor) {
    auto& sprite = stage.add<Sprite>(textures.load("stripes.png").whole());
    sprite.setAnchor(0.5, 0.5);
    sprite.setPosition(20, 20);
    sprite.setScale(-1, 1);
    canvas.render(stage);

    EXPECT_EQ(rgbAt(canvas, 18, 19), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(canvas, 19, 19), 0x0000FFu);
    EXPECT_EQ(rgbAt(canvas, 20, 20), 0x00FF00u);
    EXPECT_EQ(rgbAt(canvas, 21, 20), 0xFF0000u);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 8);
}

TEST_F(SpriteTest, AFrameShowsOnlyItsRectangleOfTheSheet) {
    const Texture& sheet = textures.load("sheet.png");
    auto& sprite = stage.add<Sprite>(sheet.frame({4, 0, 4, 2}));
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 0, 0), 0x0000FFu);
    EXPECT_EQ(rgbAt(canvas, 3, 1), 0x0000FFu);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 8);

    sprite.setFrame(sheet.frame({0, 0, 4, 2}));
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 3, 1), 0xFF0000u);
}

TEST_F(SpriteTest, AFramePastThePictureDrawsNothing) {
    const Texture& sheet = textures.load("sheet.png");
    for (const Rect& area : {Rect{8, 0, 4, 2}, Rect{6, 0, 4, 2}, Rect{0, 1, 4, 2}}) {
        Container root;
        root.add<Sprite>(sheet.frame(area));
        canvas.render(root);
        EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 0) << area.x << "," << area.y;
    }
}

TEST_F(SpriteTest, DrawnSizeStretchesThePicture) {
    auto& sprite = stage.add<Sprite>(textures.load("sheet.png").whole());
    sprite.setSize(16, 8);  // twice the width, four times the height
    sprite.setPosition(4, 4);
    canvas.render(stage);

    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 16 * 8);
    EXPECT_EQ(rgbAt(canvas, 4, 4), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 4, 11), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 19, 11), 0x0000FFu);
    EXPECT_EQ(sprite.width(), 16);
    EXPECT_EQ(sprite.height(), 8);
}

TEST_F(SpriteTest, AlphaFadesThePictureOverBlack) {
    auto& sprite = stage.add<Sprite>(textures.load("stripes.png").whole());
    sprite.setAlpha(0.5);
    canvas.render(stage);
    EXPECT_NEAR(redAt(canvas, 0, 0), 128, 1);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 8);
}

TEST_F(SpriteTest, ThePictureIsLoadedOnceByPath) {
    const Texture& first = textures.load("stripes.png");
    std::filesystem::remove(assets.path() / "stripes.png");
    EXPECT_EQ(&textures.load("stripes.png"), &first);
    EXPECT_EQ(&textures.load(assets.path() / "stripes.png"), &first);
}

TEST_F(SpriteTest, AMissingOrBrokenPictureIsAnError) {
    std::ofstream(assets.path() / "broken.png") << "not a picture";
    EXPECT_THROW(textures.load("missing.png"), PictureError);
    EXPECT_THROW(textures.load("broken.png"), PictureError);
}

}  // namespace
}  // namespace velmor::gfx::test
