#include "frontend/gfx/GlyphRun.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/TextLayout.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 72;

struct GlyphCase {
    const Font& font;
    bool fallback;
    std::span<const cairo_glyph_t> glyphs;
    Point move;    // the user space's origin on the picture
    Point origin;  // the glyphs' origin in it
    Color color;
    double opacity;
};

std::vector<std::uint32_t> byCairo(const GlyphCase& run) {
    const CairoSurface surface = everyBlendPicture(WIDTH, HEIGHT);
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), run.move.x, run.move.y);
    cairo_translate(cr.get(), run.origin.x, run.origin.y);
    cairo_set_scaled_font(cr.get(), run.font.scaled(run.fallback));
    useColor(cr.get(), run.color, run.opacity);
    cairo_show_glyphs(cr.get(), run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    return pixelsOf(surface.get());
}

std::vector<std::uint32_t> laid(GlyphRun& kept, std::uint64_t key, const GlyphCase& run) {
    const CairoSurface surface = everyBlendPicture(WIDTH, HEIGHT);
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), run.move.x, run.move.y);
    const auto target = pixelTarget(cr.get());
    EXPECT_TRUE(target.has_value());
    if (target)
        kept.lay(*target, *run.font.images(run.fallback), run.glyphs, run.origin, key, run.color,
                 run.opacity);
    return pixelsOf(surface.get());
}

// Every font the program uses, texts whose glyphs touch and overlap (and lines that nearly do), glyphs of
// the fallback face, places on whole pixels, halves (where rounding to a pixel must go Cairo's way) and
// anywhere, partly off the picture, faded and not. Each run is laid at one place after another, so that its
// mask is used again after a move by whole pixels and made again after any other.
TEST(GlyphRunTest, LaysExactlyCairosPixels) {
    Fonts fonts{pixelFontFile()};
    ASSERT_TRUE(fonts.pixelFontLoaded());
    struct FontCase {
        FontFamily family;
        double size;
        bool bold;
    };
    const FontCase fontCases[] = {{FontFamily::Pixel, 8, false},
                                  {FontFamily::Pixel, 10, false},
                                  {FontFamily::Pixel, 18, false},
                                  {FontFamily::Sans, 11, false},
                                  {FontFamily::Sans, 9, true}};
    const char* texts[] = {"12,480 ÄÖ", "AVATAR Type: rn fi ffl", "gjpq,\nÉÅ LINES ¥ yg", "→ ★ ✓ ok",
                           "Then pay with your life!"};
    const Point places[] = {{0, 0},         {10, 12},      {10.5, 12.5},    {-7, 30.5},
                            {-3.25, 20.75}, {150.4, 60.6}, {3.4999, 7.5001}};
    const Point moves[] = {{0, 0}, {2.5, -1.25}};
    int cases = 0;
    for (const FontCase& fontCase : fontCases) {
        const Font& font = fonts.get(fontCase.family, fontCase.size, fontCase.bold);
        ASSERT_NE(font.images(false), nullptr) << "a face of its own, not one emboldened";
        for (const char* text : texts) {
            TextLayout layout;
            layout.layout(font, text, 120);
            for (const bool fallback : {false, true}) {
                if (layout.glyphs(fallback).empty()) continue;
                GlyphRun kept;
                for (const Point& place : places) {
                    for (const Point& move : moves) {
                        const double opacity = cases % 3 == 0 ? 0.6 : 1;
                        const Color color{cases % 2 == 0 ? 0xFFCC00u : 0x2040FFu, 1};
                        const GlyphCase run{font,  fallback, layout.glyphs(fallback), move, place,
                                            color, opacity};
                        ASSERT_EQ(firstDifference(laid(kept, 1, run), byCairo(run), WIDTH), "")
                            << text << " in size " << fontCase.size << (fallback ? " (fallback)" : "")
                            << " at " << place.x << "," << place.y << " moved " << move.x << "," << move.y;
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 300);
}

// Cairo places the glyphs of a face it emboldens by rules of its own (the dots of this "Ä" gain a row next to
// another line): such texts are left to Cairo.
TEST(GlyphRunTest, TextsOfAnEmboldenedFaceShowCairosOwnPixels) {
    Fonts fonts{pixelFontFile()};
    const TextStyle style{.size = 18, .bold = true, .color = 0xFFCC00};
    Container stage;
    stage.add<Text>(fonts, style, "12,480\nÄÖ").setPosition(3, 2);
    Renderer canvas(240, 192);
    canvas.render(stage);

    const CairoSurface expected(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 192));
    const CairoContext cr(cairo_create(expected.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    TextLayout layout;
    const Font& font = fonts.get(FontFamily::Pixel, 18, true);
    layout.layout(font, "12,480\nÄÖ", 0);
    cairo_translate(cr.get(), 3, 2);
    cairo_set_scaled_font(cr.get(), font.scaled(false));
    useColor(cr.get(), {style.color, 1}, 1);
    cairo_show_glyphs(cr.get(), layout.glyphs(false).data(), static_cast<int>(layout.glyphs(false).size()));
    cairo_surface_flush(expected.get());

    const auto* want = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(expected.get()));
    int differing = 0;
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 240; ++x)
            differing += canvas.pixels()[y * canvas.strideBytes() / 4 + x] != want[y * 240 + x];
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace velmor::gfx::test
