/*
 * Draws the dialogue box on a 240 x 192 canvas and samples pixels, with line count and width read
 * from the box's text. The face is a picture in one flat colour, so a probe can tell it from the
 * bubble. Changes to the box show only once the canvas renders the stage.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "frontend/gfx/Renderer.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/scenes/common/DialogueBox.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor {
namespace {

using gfx::test::litPixels;
using gfx::test::rgbAt;

struct DialogueBoxTest : ::testing::Test {
    DialogueBoxTest() {
        gfx::test::writePicture(folder.path() / "face.png", 100, 100, [](int, int) { return 0xFF20C040u; });
    }

    test::TempFolder folder;
    gfx::TextureCache textures{folder.path()};
    gfx::Fonts fonts{gfx::test::pixelFontFile()};
    gfx::Renderer canvas{240, 192};
    gfx::Container stage;
    DialogueBox box{stage, fonts};
};

TEST_F(DialogueBoxTest, IsOneHiddenGroupOnTheStage) {
    EXPECT_EQ(stage.childCount(), 1u);
    EXPECT_FALSE(box.visible());
    canvas.render(stage);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 0);
}

TEST_F(DialogueBoxTest, DrawsBubbleFaceAndWrappedTextWhereTheyBelong) {
    box.setFace(textures.load("face.png").whole());
    box.setText("Then pay with your life!");
    box.setVisible(true);
    canvas.render(stage);

    EXPECT_EQ(rgbAt(canvas, 120, 134), 0xCCCCCC);  // the outline: white at 0.8 over black
    EXPECT_EQ(rgbAt(canvas, 231, 160), 0xCCCCCC);
    EXPECT_EQ(rgbAt(canvas, 11, 160), 0x000000);  // inside the bubble
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 133), 0);
    EXPECT_EQ(rgbAt(canvas, 16, 143), 0x20C040);  // the face, 36 x 36 from (14, 141)
    EXPECT_EQ(rgbAt(canvas, 47, 174), 0x20C040);
    // The face covers x 14 to 49 and y 141 to 176, so these probes sit one pixel past its right
    // and lower edges.
    EXPECT_NE(rgbAt(canvas, 50, 160), 0x20C040);
    EXPECT_NE(rgbAt(canvas, 31, 177), 0x20C040);
    // "Then pay with your" on the first line, "life!" on the second.
    EXPECT_EQ(box.text().lineCount(), 2);
    // 18 characters of 8 pixels: from x = 56 the line ends just before x = 200, where the strip
    // checked below stays dark.
    EXPECT_EQ(box.text().width(), 144);
    EXPECT_GT(litPixels(canvas, 56, 144, 144, 8), 0);
    EXPECT_EQ(litPixels(canvas, 200, 144, 30, 8), 0);
    EXPECT_GT(litPixels(canvas, 56, 152, 40, 8), 0);
}

TEST_F(DialogueBoxTest, ComesToTheFrontOfTheStage) {
    // The new container goes in above the box, which must then move from index 0 to 1.
    stage.add<gfx::Container>();
    box.bringToFront();
    EXPECT_EQ(&stage.childAt(1), &box.container());
}

}  // namespace
}  // namespace velmor
