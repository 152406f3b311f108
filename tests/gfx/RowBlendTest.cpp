#include "frontend/gfx/RowBlend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

constexpr int SIZE = 40;

// A picture of every kind of pixel: opaque, half and faintly transparent, empty; premultiplied.
std::uint32_t mixedPixel(int x, int y) {
    const std::uint32_t alpha =
        std::vector<std::uint32_t>{0xFF, 0x80, 0x10, 0x00, 0xFF, 0xC0}[(x + 2 * y) % 6];
    const std::uint32_t red = (x * 37 + y * 11) % 256 * alpha / 255;
    const std::uint32_t green = (x * 5 + y * 53) % 256 * alpha / 255;
    const std::uint32_t blue = (x * 71 + y * 3) % 256 * alpha / 255;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// A picture without an alpha channel, as the backdrops are: Cairo reads it as RGB24.
void writeRgbPicture(const std::filesystem::path& file, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) data[y * stride + x] = mixedPixel(x, y) | 0xFF000000;
    }
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

// Two canvases with the same patterned ground: one drawn by Cairo, one by the row blend.
class RowBlendTest : public ::testing::Test {
protected:
    RowBlendTest() {
        writePicture(folder.path() / "mixed.png", 24, 20, mixedPixel);
        writePicture(folder.path() / "opaque.png", 24, 20,
                     [](int x, int y) { return mixedPixel(x, y) | 0xFF000000; });
        writeRgbPicture(folder.path() / "rgb.png", 24, 20);
        for (cairo_t* cr : {cairoContext, rowsContext}) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        paintGround();
    }
    // Both canvases the same opaque pattern again.
    void paintGround() {
        for (cairo_surface_t* surface : {byCairo, byRows}) {
            cairo_surface_flush(surface);
            auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
            for (std::uint32_t i = 0; i < SIZE * SIZE; ++i) pixels[i] = 0xFF000000u | (i * 2654435761u >> 8);
            cairo_surface_mark_dirty(surface);
        }
    }
    ~RowBlendTest() override {
        cairo_destroy(cairoContext);
        cairo_destroy(rowsContext);
        cairo_surface_destroy(byCairo);
        cairo_surface_destroy(byRows);
    }

    // Cairo's own way, as a sprite draws without the row blend.
    void drawWithCairo(const TextureFrame& frame, const Rect& drawn) {
        cairo_matrix_t toPicture;
        cairo_matrix_init_translate(&toPicture, frame.area.x - drawn.x, frame.area.y - drawn.y);
        cairo_pattern_set_matrix(frame.texture->pattern(), &toPicture);
        cairo_set_source(cairoContext, frame.texture->pattern());
        cairo_rectangle(cairoContext, drawn.x, drawn.y, drawn.width, drawn.height);
        cairo_fill(cairoContext);
        cairo_surface_flush(byCairo);
    }
    // The largest difference of any channel between the two canvases, -1 when a pixel is drawn on one only.
    int largestDifference() {
        cairo_surface_flush(byRows);
        const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(byCairo));
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(byRows));
        int largest = 0;
        for (int i = 0; i < SIZE * SIZE; ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                largest = std::max(largest, std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)));
            }
        }
        return largest;
    }

    velmor::test::TempFolder folder;
    TextureCache textures{folder.path()};
    cairo_surface_t* byCairo = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE);
    cairo_surface_t* byRows = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE);
    cairo_t* cairoContext = cairo_create(byCairo);
    cairo_t* rowsContext = cairo_create(byRows);
};

TEST_F(RowBlendTest, MatchesCairoBetweenRowsWithinOneStepOfAChannel) {
    struct Case {
        const char* picture;
        Rect area;
        double x, y;
    };
    const Case cases[] = {
        {"mixed.png", {0, 0, 24, 20}, 4, 3.5},      // half way: the two rows alike
        {"mixed.png", {0, 0, 24, 20}, 0, 0.01},     // nearly on a row
        {"mixed.png", {0, 0, 24, 20}, 3, 7.99},     // nearly on the next
        {"mixed.png", {4, 6, 12, 9}, 10, 12.3},     // a frame: its neighbours' rows blend in at its edges
        {"mixed.png", {0, 0, 24, 20}, -5, -4.6},    // off the top-left corner
        {"mixed.png", {0, 0, 24, 20}, 20, 29.7},    // off the bottom-right corner
        {"mixed.png", {0, 0, 24, 20}, 8, 10.5},     // both edges on half rows
        {"opaque.png", {0, 0, 24, 20}, 2, 5.25},    // opaque rows replace what lies below
        {"opaque.png", {0, 12, 24, 8}, 2, 30.375},  // the picture's last rows stretch past its edge
        {"rgb.png", {0, 0, 24, 20}, 6, 11.625},     // no alpha channel at all
        {"rgb.png", {0, 0, 24, 20}, -3, -0.75},
    };
    for (const Case& c : cases) {
        paintGround();
        const TextureFrame frame = textures.load(c.picture).frame(c.area);
        const Rect drawn{c.x, c.y, c.area.width, c.area.height};
        drawWithCairo(frame, drawn);
        ASSERT_TRUE(drawBetweenRows(rowsContext, frame, drawn, 1.0)) << c.picture << " at " << c.y;
        EXPECT_LE(largestDifference(), 1) << c.picture << " at (" << c.x << ", " << c.y << ")";
    }
}

// A sprite lies in a group moved by a fraction of a pixel. The clip Cairo reports comes back from user space
// off by a rounding error, which is no clip.
TEST_F(RowBlendTest, DrawsInAGroupMovedBetweenRows) {
    const TextureFrame frame = textures.load("mixed.png").whole();
    for (const double move : {-473.76482869365424, -490.93215684866351}) {
        paintGround();
        for (cairo_t* cr : {cairoContext, rowsContext}) cairo_translate(cr, 0, move);
        const Rect drawn{3, 480, 24, 20};
        drawWithCairo(frame, drawn);
        ASSERT_TRUE(drawBetweenRows(rowsContext, frame, drawn, 1.0)) << "moved by " << move;
        EXPECT_LE(largestDifference(), 1) << "moved by " << move;
        for (cairo_t* cr : {cairoContext, rowsContext}) cairo_identity_matrix(cr);
    }
}

TEST_F(RowBlendTest, LeavesToCairoWhatItDoesNotDrawTheSameWay) {
    const TextureFrame frame = textures.load("mixed.png").whole();
    const Rect between{2, 3.5, 24, 20};
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, {2, 3, 24, 20}, 1.0));      // on whole rows
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, {2.5, 3.5, 24, 20}, 1.0));  // between columns
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, {2, 3.5, 30, 20}, 1.0));    // stretched
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, between, 0.5));             // faded

    cairo_save(rowsContext);
    cairo_scale(rowsContext, 2, 2);
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, between, 1.0));
    cairo_restore(rowsContext);
    cairo_save(rowsContext);
    cairo_rectangle(rowsContext, 0, 0, 10, 10);
    cairo_clip(rowsContext);
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, between, 1.0));
    cairo_restore(rowsContext);
    cairo_set_antialias(rowsContext, CAIRO_ANTIALIAS_DEFAULT);
    EXPECT_FALSE(drawBetweenRows(rowsContext, frame, between, 1.0));
    EXPECT_EQ(largestDifference(), 0);  // nothing was drawn
}

}  // namespace
}  // namespace velmor::gfx::test
