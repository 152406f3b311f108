#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/PointerRouter.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/scenes/common/ExitButton.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

class ExitButtonTest : public ::testing::Test {
protected:
    ExitButtonTest() {
        button.setPosition(8, 30);
        button.onPress([this] { ++presses; });
    }

    gfx::Fonts fonts{std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "fonts" / "PressStart2P.woff2"};
    gfx::Container stage;
    // A white backdrop under the button that drags the window; the plate's alpha shows as grey over it.
    gfx::Graphics& backdrop = stage.add<gfx::Graphics>().rect(0, 0, 240, 192).fill({0xFFFFFF, 1});
    gfx::PointerRouter router{stage};
    gfx::Renderer canvas{240, 192};
    ExitButton button{stage, fonts};
    int presses = 0;
};

TEST_F(ExitButtonTest, ARoundedDarkPlateWithALimeLabelAtItsPosition) {
    canvas.render(stage);
    // Black at alpha 0.6 over white leaves 40 % of it.
    EXPECT_EQ(rgbAt(canvas, 8 + 2, 30 + 9), 0x666666u);
    EXPECT_EQ(rgbAt(canvas, 8 + 48, 30 + 16), 0x666666u);
    EXPECT_EQ(rgbAt(canvas, 8 + 50, 30 + 2), 0xFFFFFFu);
    // The rounded corners leave the backdrop showing.
    EXPECT_EQ(rgbAt(canvas, 8, 30), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(canvas, 8 + 49, 30 + 17), 0xFFFFFFu);

    // The label's lit pixels are the lime over the plate's grey.
    int lime = 0;
    for (int y = 30 + 5; y < 30 + 13; ++y) {
        for (int x = 8 + 6; x < 8 + 6 + 48; ++x) lime += rgbAt(canvas, x, y) == 0xAAFF00u ? 1 : 0;
    }
    EXPECT_GT(lime, 40);
}

TEST_F(ExitButtonTest, APressAnywhereOnThePlateCallsBackWithTheHandCursorUntilHidden) {
    for (const gfx::Point at : {gfx::Point{10, 32}, gfx::Point{20, 40}, gfx::Point{56, 46}}) {
        EXPECT_EQ(router.press(at, true), gfx::PressResult::Taken);
        EXPECT_EQ(router.cursor(), gfx::Cursor::Hand);
    }
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(router.press({60, 32}, true), gfx::PressResult::DragWanted);

    button.setVisible(false);
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 10, 39), 0xFFFFFFu);
    EXPECT_EQ(router.press({20, 40}, true), gfx::PressResult::DragWanted);
    button.setVisible(true);
    EXPECT_EQ(router.press({20, 40}, true), gfx::PressResult::Taken);
    EXPECT_EQ(presses, 4);
}

}  // namespace
}  // namespace velmor
