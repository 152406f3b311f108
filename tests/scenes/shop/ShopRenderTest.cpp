/*
 * Brings the shop to a chosen moment, draws the stage into an off-screen canvas, saves that
 * picture as a PNG and then counts pixels of exact colours in fixed areas. The counts read the
 * canvas and not the PNG, so every change of the shop needs a new render() before the next checks.
 * Minimum counts leave room for the shapes of the letters, while a count of zero shows that a
 * colour is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/gfx/Renderer.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/scenes/shop/ShopFixture.hpp"

namespace velmor::test {
namespace {

using gfx::test::rgbAt;

// The whole shop drawn headless; the renders land in the build folder so that they can be looked at.
class ShopRenderTest : public ShopFixture {
protected:
    ShopRenderTest() { std::filesystem::create_directories(rendersFolder()); }

    void render(const std::string& name) {
        canvas.render(stage);
        canvas.writePng(rendersFolder() / (name + ".png"));
    }
    // How many pixels of exactly `rgb` the area holds.
    int pixelsOf(std::uint32_t rgb, int x, int y, int width, int height) const {
        int count = 0;
        // The far edges are exclusive: x 92 with width 56 covers columns 92 to 147.
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) count += rgbAt(canvas, column, row) == rgb;
        }
        return count;
    }
    int buyLabelPixels(std::uint32_t rgb) const { return pixelsOf(rgb, 92, 150, 56, 9); }
    int priceLinePixels(std::uint32_t rgb) const { return pixelsOf(rgb, 40, 125, 160, 8); }
    static std::filesystem::path rendersFolder() {
        return std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "shop";
    }

    gfx::Renderer canvas{240, 192};
};

TEST_F(ShopRenderTest, TheGreetingTypedInTheBoxOverTheShop) {
    start();
    random.push(0.0);
    shop.enter([] {});
    frames(8, 50);  // "Welcome!" complete
    render("greeting");
    EXPECT_GT(pixelsOf(0xFFFFFF, 56, 144, 64, 8), 40) << "the typed text";
    // This area starts 4 pixels past the end of the text area above, which is 56 + 64 = 120.
    EXPECT_EQ(pixelsOf(0xFFFFFF, 124, 144, 100, 8), 0) << "nothing after the eighth letter";
    EXPECT_GT(gfx::test::litPixels(canvas, 14, 141, 36, 36), 36 * 36 / 2) << "the shopkeeper's face";
    EXPECT_EQ(pixelsOf(0xFFFF00, 40, 125, 160, 8), 0) << "no carousel yet";
}

TEST_F(ShopRenderTest, AnAffordablePowerCellASoldRadioAndAnUnaffordablePc) {
    // 1000 is enough for the power cell but not for the pc, so one saved state gives all three
    // looks as the arrow moves along.
    start({{"currency", 1000}, {"purchasedItems", {"radio"}}, {"itemQuantities", {{"power_cell", 2}}}});
    enterToCarousel();
    render("carousel_affordable");
    EXPECT_GT(priceLinePixels(0xFFFF00), 40);
    EXPECT_GT(buyLabelPixels(0xFF0000), 20);

    press(RIGHT_ARROW);
    render("carousel_sold");
    EXPECT_GT(priceLinePixels(0x888888), 20);
    EXPECT_GT(buyLabelPixels(0x888888), 20);
    EXPECT_EQ(buyLabelPixels(0xFF0000), 0);

    press(RIGHT_ARROW);
    render("carousel_unaffordable");
    EXPECT_GT(priceLinePixels(0xFF0000), 40);
    EXPECT_GT(buyLabelPixels(0x888888), 20);
}

}  // namespace
}  // namespace velmor::test
