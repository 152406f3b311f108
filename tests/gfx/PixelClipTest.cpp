/*
 * Checks that painting under a PixelClip gives the unclipped pixels inside the box and leaves the
 * rest of the canvas alone. Each case builds a small stage, which is painted once without a clip
 * for reference and then twice with it, on canvases that start from the same pattern. Comparing
 * against both the reference and an untouched canvas catches spills outside the box as well as
 * wrong pixels within. A separate test checks which clips blendTarget accepts as a box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/PixmanBlend.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/gfx/TreePainter.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/NamedByName.hpp"

namespace velmor::gfx::test {
namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 192;
// Right and bottom are exclusive: columns 30 to 129 and rows 25 to 109 lie inside.
constexpr PixelBox CLIP{30, 25, 130, 110};
const cairo_matrix_t IDENTITY = {1, 0, 0, 1, 0, 0};

// A canvas of every colour and alpha, drawn on through a context as the renderer's is.
struct Canvas {
    explicit Canvas(bool smooth)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT)),
          cr(cairo_create(surface.get())) {
        auto* pixels = data();
        // The remainder by alpha + 1 keeps the grey at or below alpha, as premultiplied pixels
        // need: i = 100 gives alpha 188 and grey 1300 % 189 = 166. The pattern depends on i alone,
        // so every new canvas starts out equal.
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            const auto alpha = static_cast<std::uint32_t>(i * 7 % 256);
            pixels[i] = alpha << 24 | static_cast<std::uint32_t>(i * 13) % (alpha + 1) * 0x010101u;
        }
        cairo_surface_mark_dirty(surface.get());
        if (!smooth) cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    }
    std::uint32_t* data() {
        return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    }
    // Flushes first, so that Cairo's pending drawing is in the memory read here.
    std::uint32_t at(int x, int y) {
        cairo_surface_flush(surface.get());
        return data()[y * (cairo_image_surface_get_stride(surface.get()) / 4) + x];
    }

    // Declared before the context because members are initialised in this order and the context is
    // created from the surface.
    CairoSurface surface;
    CairoContext cr;
};

struct Case {
    std::string name;
    bool smooth;
    std::function<void(Container&, TextureCache&, Fonts&)> build;
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a failing parameter
// instead of its raw bytes.
void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PixelClipTest : public ::testing::TestWithParam<Case> {
protected:
    TextureCache textures{std::filesystem::path(VELMOR_SOURCE_DIR) / "assets"};
    Fonts fonts{pixelFontFile()};
};

// Drawn within a clip, every kind of drawing changes only the pixels of the box, and there gives the very
// pixels it gives unclipped; drawn a second time at the same place, as it keeps what it drew, too.
TEST_P(PixelClipTest, DrawingKeepsToTheBoxAndGivesTheUnclippedPixelsInIt) {
    Container stage;
    GetParam().build(stage, textures, fonts);
    Canvas unclipped(GetParam().smooth);
    TreePainter().paint(unclipped.cr.get(), stage, IDENTITY, 1.0);
    // Without this check a stage that paints nothing would pass, since the clipped canvas would
    // equal the ground everywhere.
    ASSERT_NE(std::memcmp(unclipped.data(), Canvas(false).data(), WIDTH * HEIGHT * 4), 0)
        << "nothing was drawn";
    // Kept across both draws, as is the stage, while the canvases are new each time; the second
    // draw can thus reuse what the first one left.
    TreePainter painter;
    for (int draw = 1; draw <= 2; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        Canvas ground(GetParam().smooth);
        Canvas clipped(GetParam().smooth);
        {
            // Lives only for this block, so the clip is gone before the pixels are compared.
            const PixelClip clip(clipped.cr.get(), CLIP);
            painter.paint(clipped.cr.get(), stage, IDENTITY, 1.0);
        }
        int wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const bool inside = x >= CLIP.left && x < CLIP.right && y >= CLIP.top && y < CLIP.bottom;
                wrong += clipped.at(x, y) != (inside ? unclipped.at(x, y) : ground.at(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

void spriteAt(Container& stage, TextureCache& textures, double x, double y, double scaleX = 1,
              double scaleY = 1, double alpha = 1) {
    Sprite& sprite = stage.add<Sprite>(textures.load("items/radio.png").whole());
    sprite.setPosition(x, y);
    sprite.setScale(scaleX, scaleY);
    sprite.setAlpha(alpha);
}

// Each straddles the box's edges.
const Case CASES[] = {
    {"SpriteOnPixels", false, [](Container& s, TextureCache& t, Fonts&) { spriteAt(s, t, 110, 90); }},
    {"SpriteBetweenPixels", false,
     [](Container& s, TextureCache& t, Fonts&) { spriteAt(s, t, 20.5, 15.25); }},
    {"SpriteBetweenRows", false, [](Container& s, TextureCache& t, Fonts&) { spriteAt(s, t, 20, 100.5); }},
    {"StretchedSprite", false,
     [](Container& s, TextureCache& t, Fonts&) { spriteAt(s, t, 100.5, 10, 1.5, 1.25); }},
    {"MirroredFadedSprite", false,
     [](Container& s, TextureCache& t, Fonts&) { spriteAt(s, t, 60, 95, -1, 1, 0.5); }},
    {"OpaqueBackdrop", false,
     [](Container& s, TextureCache& t, Fonts&) {
         s.add<Sprite>(t.load("background/idle.png").whole()).setPosition(-40, -30);
     }},
    {"Text", false,
     [](Container& s, TextureCache&, Fonts& f) {
         s.add<Text>(f, TextStyle{.size = 8, .color = 0xFF0000}, "[ROOM] [SHOP] 12,480").setPosition(20, 20);
     }},
    {"Rectangles", false,
     [](Container& s, TextureCache&, Fonts&) {
         // The first covers the box's top left corner (30, 25) and the second crosses the bottom
         // edge at 110. The third spans columns 28 and 29, so it touches the left edge from
         // outside and must leave column 30 as it was.
         s.add<Graphics>()
             .rect(10, 10, 40, 30)
             .rect(120, 100, 3, 30)
             .rect(28, 60, 2, 2)
             .fill({0x88CCFF, 0.4});
     }},
    {"RoundPlate", false,
     [](Container& s, TextureCache&, Fonts&) {
         s.add<Graphics>().roundRect(100, 95, 60, 20, 4).fill({0x000000, 0.6}).stroke({2, 0xFFFFFF, 0.8});
     }},
    {"CircleOutline", false,
     [](Container& s, TextureCache&, Fonts&) {
         // Centred on the left edge, so half of the outline falls outside the box.
         s.add<Graphics>().circle(30, 60, 12).stroke({1, 0xFFFFFF, 0.5});
     }},
    {"BlurredGroup", false,
     [](Container& s, TextureCache&, Fonts&) {
         Container& haze = s.add<Container>();
         // Lies over the top right corner (130, 25), so that the blur has to be cut on two sides;
         // the group's half-pixel shift also takes it off the pixel grid.
         haze.add<Graphics>().rect(115, 15, 30, 20).fill({0x00FFFF, 0.8});
         haze.setBlur(4, 2);
         haze.setPosition(0.5, 0);
     }},
    {"SmoothSpriteAndShape", true,
     [](Container& s, TextureCache& t, Fonts&) {
         spriteAt(s, t, 100.5, 80.25, 1, 1, 0.5);
         s.add<Graphics>().poly({{0, 0}, {80, 40}, {20, 90}}).fill({0xFF00FF, 0.5});
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, PixelClipTest, ::testing::ValuesIn(CASES), velmor::test::NamedByName());

// The blends keep to a clip they know the box of, and leave any other to Cairo.
TEST(PixelClipTargetTest, OnlyAPixelClipIsTakenForABox) {
    Canvas canvas(false);
    cairo_t* cr = canvas.cr.get();
    ASSERT_TRUE(blendTarget(cr, 0, 0));
    EXPECT_EQ(blendTarget(cr, 0, 0)->clip, (PixelBox{0, 0, WIDTH, HEIGHT}));
    {
        const PixelClip clip(cr, CLIP);
        cairo_translate(cr, 3, 4);  // the box is in device space, wherever the user space lies
        ASSERT_TRUE(blendTarget(cr, 0, 0));
        EXPECT_EQ(blendTarget(cr, 0, 0)->clip, CLIP);
        // Save and restore bracket the extra clip, so it is undone before the PixelClip around it
        // ends.
        cairo_save(cr);
        // 6.3 is just over two pi, a full circle. With the shift it is centred at (63, 64) in
        // device space and stays inside CLIP, so its round shape is what rules out a box.
        cairo_arc(cr, 60, 60, 20, 0, 6.3);
        cairo_clip(cr);
        EXPECT_FALSE(blendTarget(cr, 0, 0)) << "a shape clipped within the box";
        cairo_restore(cr);
    }
    EXPECT_EQ(blendTarget(cr, 0, 0)->clip, (PixelBox{0, 0, WIDTH, HEIGHT}));
    // Even a rectangle on whole pixels is refused when it is set by cairo_clip and not by a
    // PixelClip.
    cairo_rectangle(cr, 10, 10, 50, 50);
    cairo_clip(cr);
    EXPECT_FALSE(blendTarget(cr, 0, 0)) << "a clip of Cairo's own";
}

}  // namespace
}  // namespace velmor::gfx::test
