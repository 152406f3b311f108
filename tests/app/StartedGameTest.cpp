#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>

#include "frontend/app/Bootstrap.hpp"
#include "frontend/app/GameAssembly.hpp"
#include "frontend/game/Game.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "tests/app/FrontEndFixture.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

// The program's own parts over the repository's assets, from the title to the running street.
class StartedGameTest : public test::FrontEndFixture {
protected:
    StartedGameTest() {
        store.values["soundEnabled"] = false;
        store.values["currency"] = 12480;
        store.values["stamina"] = 62.5;
        bootstrap.run();
        settle();
        press(122, 157);
        settle();
    }

    // The girl's sprite: the second layer, right above the backdrop.
    const gfx::Sprite& girl() { return dynamic_cast<const gfx::Sprite&>(app.stage().childAt(1)); }

    // How many opaque pixels of sheet frame `frame` show unchanged on the canvas with the frame centred on
    // (120, 90), out of how many there are.
    std::pair<int, int> girlPixelsOnCanvas(int frame) const {
        const auto sheet = test::repoAssets() / "character" / "gal" / "main.png";
        cairo_surface_t* picture = cairo_image_surface_create_from_png(sheet.c_str());
        const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture));
        const int stride = cairo_image_surface_get_stride(picture) / 4;
        int opaque = 0;
        int shown = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 192; ++x) {
                const std::uint32_t pixel = data[y * stride + frame * 192 + x];
                if ((pixel >> 24) != 0xFF) continue;
                ++opaque;
                shown += rgbAt(app.renderer(), 24 + x, 42 + y) == (pixel & 0xFFFFFF);
            }
        }
        cairo_surface_destroy(picture);
        return {shown, opaque};
    }

    test::SeededRandom random{7};
    SaveDataManager saveDataManager{app.host()};
    GameAssembly assembly{app, saveDataManager, random};
    Bootstrap bootstrap{app, saveDataManager, random, assembly};
};

TEST_F(StartedGameTest, TheStreetStandsWithTheGirlInFrontUntilTheUserTypes) {
    ASSERT_NE(bootstrap.game(), nullptr);
    app.frame(1);
    std::filesystem::create_directories(std::filesystem::path(VELMOR_BINARY_DIR) / "renders");
    app.renderer().writePng(std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "street-idle.png");

    // Backdrop, girl, rain, power lines, bokeh lights, the hidden speech box, room, shop dialogue box, shop
    // and mini-game, [ROOM]/[SHOP], the close and sound buttons, the settings icon and the status overlay.
    EXPECT_EQ(app.stage().childCount(), 15u);
    EXPECT_EQ(girl().frame().texture, &app.textures().load("character/gal/main.png"));
    EXPECT_EQ(girl().frame().area.x, 4 * 192);
    const auto [shown, opaque] = girlPixelsOnCanvas(4);
    EXPECT_GT(opaque, 500);
    EXPECT_GT(shown, opaque * 8 / 10);

    transport.emit("activity-changed", true);
    settle();
    for (int tick = 0; tick < 15; ++tick) app.frame(1);
    EXPECT_EQ(girl().frame().area.x, 1 * 192);  // walking_ahead, one step in
}

// The overlay lies on top in the order [ROOM]/[SHOP], close button, sound button, settings icon, status;
// HIDE UI in the settings panel hides it all but the icon's square, through every state, until shown.
TEST_F(StartedGameTest, HideUIInTheSettingsHidesTheOverlayUntilShownAgain) {
    const gfx::Node& stage = app.stage();
    const std::size_t layers = stage.childCount();
    auto overlayShown = [&] {
        std::string shown;
        for (std::size_t layer = layers - 5; layer < layers; ++layer) {
            shown += stage.childAt(layer).visible() ? '1' : '0';
        }
        return shown;
    };
    auto pressAndSettle = [this](double x, double y) {
        press(x, y);
        settle();
        app.frame(1);
    };
    app.frame(1);
    EXPECT_EQ(overlayShown(), "11111");
    EXPECT_EQ(rgbAt(app.renderer(), 226, 14), 0xFF0000u) << "the close button's cross";

    pressAndSettle(10, 170);
    ASSERT_EQ(stage.childCount(), layers + 1) << "the panel on top";
    app.renderer().writePng(std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "street-settings.png");
    pressAndSettle(25, 144);  // HIDE UI
    pressAndSettle(30, 29);   // the title closes the panel
    ASSERT_EQ(stage.childCount(), layers);
    app.renderer().writePng(std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "street-ui-hidden.png");
    EXPECT_EQ(overlayShown(), "00010") << "only the settings icon's layer";
    EXPECT_NE(rgbAt(app.renderer(), 226, 14), 0xFF0000u);
    EXPECT_NE(rgbAt(app.renderer(), 10, 168), 0xFF0000u) << "the icon's bars are gone";
    transport.emit("activity-changed", true);
    settle();
    EXPECT_EQ(overlayShown(), "00010") << "[ROOM]/[SHOP] stay hidden on the street";

    pressAndSettle(10, 170);  // the bare square still opens the panel
    pressAndSettle(25, 144);
    pressAndSettle(30, 29);
    EXPECT_EQ(overlayShown(), "11111");
    EXPECT_EQ(rgbAt(app.renderer(), 10, 168), 0xFF0000u);
}

// The close button lies above every scene: from the street, a battle, the shop, the room and the mini-game
// a press on it asks the host to close the window.
TEST_F(StartedGameTest, TheCloseButtonClosesTheWindowFromEveryScene) {
    const Game& game = *bootstrap.game();
    auto framesUntil = [&](auto reached) {
        for (int frame = 0; frame < 6000 && !reached(); ++frame) {
            clock.advance(Millis(100));
            app.frame(6);
            settle();
        }
        return reached();
    };
    auto inState = [&](GameState state) { return [&game, state] { return game.state() == state; }; };
    std::size_t closes = 0;
    auto pressCloseIn = [&](const char* scene) {
        press(226, 14);
        settle();
        EXPECT_EQ(requests("window.close"), ++closes) << scene;
    };

    app.frame(1);
    pressCloseIn("street");
    transport.emit("activity-changed", true);
    ASSERT_TRUE(framesUntil(inState(GameState::BattleScene)));
    pressCloseIn("battle");
    ASSERT_TRUE(framesUntil(inState(GameState::Active)));

    press(155, 178);
    settle();
    auto exitShown = [this] {
        int lime = 0;
        for (int x = 14; x < 58; ++x) lime += rgbAt(app.renderer(), x, 38) == 0xAAFF00u;
        return lime > 8;
    };
    ASSERT_TRUE(framesUntil(exitShown)) << "no exit button";
    pressCloseIn("shop");
    press(33, 39);
    settle();
    ASSERT_EQ(game.state(), GameState::Active);

    saveDataManager.getData().purchasedItems = {"pc"};
    press(85, 178);
    settle();
    ASSERT_EQ(game.state(), GameState::RoomScene);
    app.frame(1);
    pressCloseIn("room");
    // The mini-game's backdrop darkens the room almost to black.
    auto darkened = [this] { return (rgbAt(app.renderer(), 200, 150) & 0xF0F0F0) == 0; };
    ASSERT_FALSE(darkened());
    press(41, 108);  // the PC
    settle();
    app.frame(1);
    ASSERT_TRUE(darkened());
    pressCloseIn("mini-game");
}

}  // namespace
}  // namespace velmor
