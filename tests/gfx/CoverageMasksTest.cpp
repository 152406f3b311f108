#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

// Shapes and texts that stay as they are are painted through masks from their second frame on; the
// canvas must be exactly the one drawing them anew gives, over a picture that makes every blend count.
class CoverageMasksTest : public ::testing::Test {
protected:
    CoverageMasksTest() : textures(std::filesystem::path(VELMOR_SOURCE_DIR) / "assets") {}

    // A stage of every kind of painting, its overlay group placed at (x, y) and faded by `alpha`.
    Container& build(Container& root, double x, double y, double alpha) {
        root.add<Sprite>(textures.load("background/idle.png").whole()).setSize(240, 192);
        auto& overlay = root.add<Container>();
        overlay.add<Graphics>()
            .roundRect(10.5, 20.25, 60, 18, 4)
            .fill({0x000000, 0.7})
            .stroke({1, 0xFF2244, 0.8});
        overlay.add<Graphics>().circle(120.3, 90.6, 17.5).stroke({2, 0xAADDFF, 0.35});
        overlay.add<Graphics>().moveTo(4, 4).lineTo(12, 12).moveTo(12, 4).lineTo(4, 12).stroke({2, 0xFF0000, 1});
        overlay.add<Graphics>().poly({{150, 120}, {200, 170}, {140, 180}}).fill({0x33FF66, 0.5});
        overlay.add<Graphics>().moveTo(-10, 60).quadraticCurveTo(120, 105, 250, 60).stroke({3, 0x000000, 0.6});
        overlay.add<Text>(fonts, TextStyle{.color = 0xFFCC00}, "12,480 ÄÖ").setPosition(30.5, 150);
        overlay.add<Text>(fonts, TextStyle{.family = FontFamily::Sans, .size = 11, .color = 0xFFFFFF},
                          "Hello, rain")
            .setPosition(100, 10.25);
        overlay.setPosition(x, y);
        overlay.setAlpha(alpha);
        return overlay;
    }

    // The same stage drawn once, by new nodes, so nothing of it comes from a mask.
    std::vector<std::uint32_t> drawnAnew(double x, double y, double alpha) {
        Container fresh;
        build(fresh, x, y, alpha);
        Renderer canvas(240, 192);
        canvas.render(fresh);
        return pixelsOf(canvas);
    }

    static std::vector<std::uint32_t> pixelsOf(const Renderer& canvas) {
        const int stride = canvas.strideBytes() / 4;
        std::vector<std::uint32_t> pixels;
        for (int row = 0; row < 192; ++row) {
            pixels.insert(pixels.end(), canvas.pixels() + row * stride, canvas.pixels() + row * stride + 240);
        }
        return pixels;
    }

    static int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
        return count;
    }

    // Renders the stage anew in a canvas of its own, so that every node draws, masked or not.
    std::vector<std::uint32_t> drawnAgain() {
        Renderer canvas(240, 192);
        canvas.render(stage);
        return pixelsOf(canvas);
    }

    TextureCache textures;
    Fonts fonts{pixelFontFile()};
    Container stage;
};

TEST_F(CoverageMasksTest, PaintingThroughMasksGivesExactlyTheDirectPixels) {
    Container& overlay = build(stage, 0, 0, 1);
    const auto direct = drawnAnew(0, 0, 1);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(differing(drawnAgain(), direct), 0) << "frame " << frame;

    overlay.setAlpha(0.5);  // the masks stay; only the blend fades
    EXPECT_EQ(differing(drawnAgain(), drawnAnew(0, 0, 0.5)), 0);
}

// Moves by whole pixels keep the masks; other moves and new content draw directly and then make new ones.
TEST_F(CoverageMasksTest, MovedOrChangedNodesStayExact) {
    Container& overlay = build(stage, 0, 0, 1);
    drawnAgain();
    drawnAgain();
    struct Step {
        double x, y;
    };
    for (const Step step : {Step{3, -2}, Step{3.5, -2}, Step{3.5, -2}, Step{-40, 17.25}, Step{0, 0}}) {
        overlay.setPosition(step.x, step.y);
        const auto direct = drawnAnew(step.x, step.y, 1);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(differing(drawnAgain(), direct), 0) << "at " << step.x << "," << step.y << " frame " << frame;
        }
    }

    auto& circle = static_cast<Graphics&>(overlay.childAt(1));
    circle.clear().circle(60, 60, 9).fill({0xFFFFFF, 0.5});
    auto& label = static_cast<Text&>(overlay.childAt(5));
    label.setText("99");
    Container expected;
    Container& expectedOverlay = build(expected, 0, 0, 1);
    static_cast<Graphics&>(expectedOverlay.childAt(1)).clear().circle(60, 60, 9).fill({0xFFFFFF, 0.5});
    static_cast<Text&>(expectedOverlay.childAt(5)).setText("99");
    Renderer anew(240, 192);
    anew.render(expected);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(differing(drawnAgain(), pixelsOf(anew)), 0) << frame;
}

// A text keeps the masks of the last few texts it showed, for texts that come back; a new anchor or style
// places the glyphs anew, so the masks kept for the old placement must not be used.
TEST_F(CoverageMasksTest, TextsThatComeBackStayExact) {
    const TextStyle pixel{.color = 0xFFCC00};
    const TextStyle sans{.family = FontFamily::Sans, .size = 11, .color = 0xFFFFFF};
    auto& label = stage.add<Text>(fonts, pixel);
    label.setPosition(30.5, 150);
    struct Step {
        const char* text;
        double anchor;
        const TextStyle* style;
    };
    const std::vector<Step> steps = {
        {"[|   ]", 0, &pixel},   {"[||  ]", 0, &pixel},  {"[|   ]", 0, &pixel},  {"[||| ]", 0, &pixel},
        {"[||||]", 0, &pixel},   {"99%", 0, &pixel},     {"[|   ]", 0, &pixel},  {"[||  ]", 0.5, &pixel},
        {"[|   ]", 0.5, &pixel}, {"[||  ]", 0.5, &sans}, {"[|   ]", 0.5, &sans}, {"[||  ]", 0.5, &sans},
    };
    const Step* last = &steps.front();
    for (const Step& step : steps) {
        if (step.style != last->style) label.setStyle(*step.style);
        if (step.anchor != last->anchor) label.setAnchor(step.anchor, step.anchor);
        label.setText(step.text);
        last = &step;
        Container fresh;
        auto& expected = fresh.add<Text>(fonts, *step.style, step.text);
        expected.setPosition(30.5, 150);
        expected.setAnchor(step.anchor, step.anchor);
        Renderer anew(240, 192);
        anew.render(fresh);
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(differing(drawnAgain(), pixelsOf(anew)), 0) << step.text << " frame " << frame;
        }
    }
}

}  // namespace
}  // namespace velmor::gfx::test
