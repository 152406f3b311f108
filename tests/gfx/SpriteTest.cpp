#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        // Four columns: red, green, blue, white.
        writePicture(assets.path() / "stripes.png", 4, 2, [](int x, int) {
            const std::uint32_t columns[] = {RED, GREEN, BLUE, WHITE};
            return columns[x];
        });
        // Two 4 x 2 frames side by side: red, then blue.
        writePicture(assets.path() / "sheet.png", 8, 2, [](int x, int) { return x < 4 ? RED : BLUE; });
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

TEST_F(SpriteTest, AReleasedPictureDrawsNothingUntilLoadedAgainIntoTheSameObject) {
    const Texture& sheet = textures.load("sheet.png");
    auto& sprite = stage.add<Sprite>(sheet.frame({4, 0, 4, 2}));
    textures.release("sheet.png");
    textures.release("never-loaded.png");
    EXPECT_FALSE(sheet.resident());
    canvas.render(stage);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 0);

    // A picture gone from the disk meanwhile cannot come back, and a later load tries again.
    std::filesystem::rename(assets.path() / "sheet.png", assets.path() / "moved.png");
    EXPECT_THROW(textures.load("sheet.png"), PictureError);
    std::filesystem::rename(assets.path() / "moved.png", assets.path() / "sheet.png");
    EXPECT_EQ(&textures.load("sheet.png"), &sheet);
    sprite.setPosition(1, 0);  // the sprite's own drawing did not change: only the picture came back
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 1, 1), 0x0000FFu);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 8);
}

// A picture read again keeps what it learnt of its frames (where their ink lies) only from the same file.
TEST_F(SpriteTest, APictureReadAgainFromAChangedFileForgetsWhereItsFramesInkLay) {
    const std::filesystem::path file = assets.path() / "sheet.png";
    writePicture(file, 8, 2, [](int x, int) { return x == 4 ? BLUE : 0u; });  // one column of ink
    const Texture& sheet = textures.load("sheet.png");
    stage.add<Sprite>(sheet.frame({4, 0, 4, 2}));
    canvas.render(stage);
    ASSERT_EQ(litPixels(canvas, 0, 0, 240, 192), 2);

    textures.release("sheet.png");
    textures.load("sheet.png");  // the same file
    stage.childAt(0).setPosition(1, 0);
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 1, 0), 0x0000FFu);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 2);

    textures.release("sheet.png");
    const auto written = std::filesystem::last_write_time(file);
    writePicture(file, 8, 2, [](int x, int) { return x < 4 ? 0u : BLUE; });  // the whole frame
    std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
    textures.load("sheet.png");
    stage.childAt(0).setPosition(0, 0);
    canvas.render(stage);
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

// What Cairo draws for `drawn` of `area` under the matrix `toCanvas`, over black, as a sprite draws
// through Cairo: the frame's rectangle mapped onto the drawn one, filled, or faded through a clip.
std::vector<std::uint32_t> drawnByCairo(const Texture& picture, const Rect& area, const Rect& drawn,
                                        const cairo_matrix_t& toCanvas, double opacity) {
    CairoSurface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 192));
    CairoContext cr(cairo_create(target.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    cairo_set_matrix(cr.get(), &toCanvas);
    cairo_matrix_t toPicture;
    cairo_matrix_init_translate(&toPicture, area.x, area.y);
    cairo_matrix_scale(&toPicture, area.width / drawn.width, area.height / drawn.height);
    cairo_matrix_translate(&toPicture, -drawn.x, -drawn.y);
    cairo_pattern_set_matrix(picture.pattern(), &toPicture);
    cairo_set_source(cr.get(), picture.pattern());
    cairo_rectangle(cr.get(), drawn.x, drawn.y, drawn.width, drawn.height);
    if (opacity < 1) {
        cairo_clip(cr.get());
        cairo_paint_with_alpha(cr.get(), opacity);
    } else {
        cairo_fill(cr.get());
    }
    cairo_surface_flush(target.get());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(target.get()));
    return {pixels, pixels + 240 * 192};
}

int pixelsDiffering(const Renderer& canvas, const std::vector<std::uint32_t>& expected) {
    int differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) differing += canvas.pixels()[i] != expected[i] ? 1 : 0;
    return differing;
}

// A stretched backdrop keeps its scaled frame, and an unscaled sprite is laid over without Cairo, at whole
// pixels and between them; wherever and however faded a sprite is drawn, and after its size or frame changed,
// it must give exactly the pixels of Cairo sampling the picture anew.
TEST_F(SpriteTest, ASpriteDrawsThePixelsOfSamplingThePictureAnew) {
    TextureCache gameAssets(std::filesystem::path(VELMOR_SOURCE_DIR) / "assets");
    const Texture& opaque = gameAssets.load("background/idle.png");  // 240 x 193, no alpha
    writePicture(assets.path() / "noise.png", 7, 5, [](int x, int y) {
        const std::uint32_t alpha = static_cast<std::uint32_t>((x * 37 + y * 91) % 256);
        const std::uint32_t red = alpha * static_cast<std::uint32_t>((x * 13 + y * 7) % 256) / 255;
        return alpha << 24 | red << 16 | (alpha / 2) << 8;
    });
    const Texture& translucent = textures.load("noise.png");
    // Ink only in a block in the middle, at the left edge and in the top right corner: a sprite is laid over
    // only around its ink.
    writePicture(assets.path() / "inked.png", 12, 10, [](int x, int y) -> std::uint32_t {
        const bool inked = (x >= 4 && x < 7 && y >= 3 && y < 6) || (x == 0 && y == 8) || (x == 11 && y == 0);
        const auto alpha = static_cast<std::uint32_t>(40 + x * 17 + y * 9);
        return inked ? alpha << 24 | (alpha / 3) << 16 | alpha << 8 : 0;
    });
    const Texture& inked = textures.load("inked.png");
    // Pixel art: every pixel fully opaque or fully transparent, in long runs, laid over as copies of its
    // runs; and the same with one half-transparent pixel, which must be blended.
    const auto pixelArt = [](int halfX) {
        return [halfX](int x, int y) -> std::uint32_t {
            if ((x >= 20 && x < 26 && y >= 5 && y < 12) || x == 63) return 0;
            const auto red = static_cast<std::uint32_t>(x * 4);
            const std::uint32_t alpha = x == halfX && y == 7 ? 0x80 : 0xFF;
            return alpha << 24 | (red * alpha / 255) << 16 | static_cast<std::uint32_t>(y * 12 * alpha / 255);
        };
    };
    writePicture(assets.path() / "pixelart.png", 64, 20, pixelArt(-1));
    const Texture& art = textures.load("pixelart.png");
    writePicture(assets.path() / "almost.png", 64, 20, pixelArt(40));
    const Texture& almostArt = textures.load("almost.png");
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);

    struct Case {
        const Texture* picture;
        Rect area;
        Rect drawn;
        double opacity;
    };
    const std::vector<Case> cases = {
        {&opaque, {0, 0, 240, 193}, {0, 0, 240, 192}, 1},
        {&opaque, {0, 0, 240, 193}, {0, 0, 240, 192}, 0.5},
        {&opaque, {0, 0, 240, 193}, {3, -2, 240, 192}, 1},
        {&opaque, {0, 0, 240, 193}, {0.5, 0.25, 240, 192}, 1},
        {&opaque, {17, 40, 60, 30}, {0, 0, 45, 70}, 1},
        {&opaque, {17, 40, 60, 30}, {100, 20, 45, 70}, 1},
        {&translucent, {0, 0, 7, 5}, {0, 0, 30, 11}, 1},
        {&translucent, {1, 1, 4, 3}, {0, 0, 9, 2}, 0.7},
        {&opaque, {17, 40, 60, 30}, {100, 20, 60, 30}, 1},
        {&opaque, {17, 40, 60, 30}, {-7, 170, 60, 30}, 0.5},
        {&translucent, {0, 0, 7, 5}, {5, 6, 7, 5}, 1},
        {&translucent, {1, 1, 4, 3}, {10, 12, 4, 3}, 0.7},
        // Unscaled between pixels: pixman samples the picture itself.
        {&translucent, {0, 0, 7, 5}, {5.3, 6.7, 7, 5}, 1},
        {&translucent,
         {1, 1, 4, 3},
         {10.5, 12.25, 4, 3},
         0.7},                                               // the sheet's pixels around the frame blend in
        {&translucent, {0, 0, 7, 5}, {20.001, 3, 7, 5}, 1},  // within 1/512 of a column: copied
        {&translucent, {0, 0, 7, 5}, {20.01, 3, 7, 5}, 1},   // between columns only, nearly on one
        {&opaque, {17, 40, 60, 30}, {100.75, 20, 60, 30}, 1},
        {&opaque, {17, 40, 60, 30}, {-7.4, 170.6, 60, 30}, 0.5},  // past two edges of the canvas
        {&opaque, {0, 0, 240, 193}, {0.5, -0.5, 240, 193}, 1},    // the sheet's own edges stretch outwards
        {&translucent, {0, 0, 7, 5}, {2.5, 3.5, 7, 5}, 0.25},     // edges on half pixels
        {&inked, {0, 0, 12, 10}, {30, 40, 12, 10}, 1},
        {&inked, {0, 0, 12, 10}, {30.3, 40.6, 12, 10}, 0.7},
        {&inked, {7, 0, 5, 10}, {50.5, 20.25, 5, 10}, 1},  // only the sheet's ink beside the frame blends in
        {&inked, {8, 2, 2, 8}, {60.5, 20.5, 2, 8}, 1},     // no ink within a pixel of the frame
        {&inked, {0, 4, 3, 6}, {-0.5, 100.5, 3, 6}, 1},    // ink on the sheet's edge stretches outwards
        {&art, {0, 0, 64, 20}, {30, 40, 64, 20}, 1},
        {&art, {16, 4, 40, 12}, {200, 185, 40, 12}, 1},  // past the canvas's right and bottom edges
        {&art, {16, 4, 40, 12}, {-10, -3, 40, 12}, 1},   // past its left and top edges
        {&art, {0, 0, 64, 20}, {30, 40, 64, 20}, 0.5},
        {&art, {0, 0, 64, 20}, {30.5, 40, 64, 20}, 1},
        {&almostArt, {0, 0, 64, 20}, {30, 40, 64, 20}, 1},
    };
    for (const Case& c : cases) {
        Container root;
        auto& sprite = root.add<Sprite>(c.picture->frame({0, 0, 1, 1}));
        sprite.setSize(c.drawn.width + 1, c.drawn.height);
        canvas.render(root);  // a scaled frame of another size and frame, to be replaced
        sprite.setFrame(c.picture->frame(c.area));
        sprite.setSize(c.drawn.width, c.drawn.height);
        sprite.setPosition(c.drawn.x - 1, c.drawn.y);
        sprite.setAlpha(c.opacity);
        canvas.render(root);
        sprite.setPosition(c.drawn.x, c.drawn.y);  // moved after its scaled frame was made
        canvas.render(root);
        EXPECT_EQ(pixelsDiffering(canvas, drawnByCairo(*c.picture, c.area, c.drawn, identity, c.opacity)), 0)
            << c.drawn.x << "," << c.drawn.y << " " << c.drawn.width << "x" << c.drawn.height;
    }
}

// Stretched, shrunk, mirrored, anywhere between pixels and partly off the canvas, faded or not: pixman
// samples the picture as Cairo has it sampled, to the last bit; drawn again at the same place, faded as
// before or otherwise, the samples kept from then on give the same pixels, and so do those kept again after
// a move.
TEST_F(SpriteTest, StretchedOrMirroredSpritesGiveCairosPixels) {
    writePicture(assets.path() / "noise.png", 13, 9, [](int x, int y) {
        const std::uint32_t alpha = static_cast<std::uint32_t>((x * 37 + y * 91 + 40) % 256);
        const std::uint32_t red = alpha * static_cast<std::uint32_t>((x * 13 + y * 7) % 256) / 255;
        return alpha << 24 | red << 16 | (alpha / 2) << 8 | alpha / 3;
    });
    const Texture& picture = textures.load("noise.png");
    std::mt19937 random(19);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<>(low, high)(random);
    };
    const double scales[] = {1, -1, 1.1, 0.5, -1.7, 2, 0.9};
    const double opacities[] = {1, 1, 0.6};
    int failures = 0;
    for (int round = 0; round < 300 && failures < 5; ++round) {
        const double left = std::floor(between(0, 6));
        const double top = std::floor(between(0, 4));
        const Rect area{left, top, std::floor(between(1, 13 - left)) + 0, std::floor(between(1, 9 - top))};
        // Half of them on whole pixels, as the room's things are.
        const bool onPixels = round % 2 == 0;
        const auto place = [&](double low, double high) {
            return onPixels ? std::floor(between(low, high)) : between(low, high);
        };
        const Rect drawn{0, 0, place(2, 60), place(2, 50)};
        Container root;
        auto& sprite = root.add<Sprite>(picture.frame(area));
        sprite.setSize(drawn.width, drawn.height);
        sprite.setPosition(place(-30, 230), place(-30, 180));
        sprite.setScale(scales[round % 7], scales[(round / 7) % 7]);
        // Drawn, kept, laid over faded otherwise, moved a pixel, and kept again there.
        const struct {
            double opacity;
            double moveX;
        } draws[] = {{opacities[round % 3], 0},
                     {opacities[round % 3], 0},
                     {opacities[(round + 2) % 3], 0},
                     {opacities[(round + 2) % 3], 1},
                     {opacities[(round + 2) % 3], 0}};
        for (const auto& [opacity, moveX] : draws) {
            sprite.setAlpha(opacity);
            sprite.setX(sprite.x() + moveX);
            Renderer anew(240, 192);
            anew.render(root);
            const int differing =
                pixelsDiffering(anew, drawnByCairo(picture, area, drawn, sprite.localMatrix(), opacity));
            if (differing != 0) ++failures;
            EXPECT_EQ(differing, 0) << "frame " << area.x << "," << area.y << " " << area.width << "x"
                                    << area.height << " drawn " << drawn.width << "x" << drawn.height
                                    << " at " << sprite.x() << "," << sprite.y() << " scaled "
                                    << sprite.scaleX() << "," << sprite.scaleY() << " opacity " << opacity;
        }
    }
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
