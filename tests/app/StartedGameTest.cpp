#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/app/Bootstrap.hpp"
#include "frontend/app/GameAssembly.hpp"
#include "frontend/game/Game.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/sprites/SpriteSheet.hpp"
#include "tests/app/FrontEndFixture.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;
using ::testing::Contains;
using ::testing::ElementsAre;

// The game's chances, counted.
class CountedRandom final : public Random {
public:
    double next() override {
        ++draws;
        return seeded_.next();
    }
    int draws = 0;

private:
    test::SeededRandom seeded_{7};
};

// The program's own parts, each stage layer named after the part that added it: the director sets a part
// up right after making it, so a new layer belongs to the part made last.
class LayerNamingParts final : public GamePartsFactory {
public:
    LayerNamingParts(gfx::Container& stage, GamePartsFactory& parts) : stage_(stage), parts_(parts) {}

    std::unique_ptr<Backdrop> makeBackground() override { return named("backdrop", &F::makeBackground); }
    std::unique_ptr<PlayerSprite> makeCharacter() override { return named("girl", &F::makeCharacter); }
    std::unique_ptr<Effect> makeRain() override { return named("rain", &F::makeRain); }
    std::unique_ptr<Effect> makePowerLines() override { return named("power lines", &F::makePowerLines); }
    std::unique_ptr<Effect> makeBokehLights() override { return named("bokeh lights", &F::makeBokehLights); }
    std::unique_ptr<SoundSystem> makeSoundManager() override { return named("sound", &F::makeSoundManager); }
    std::unique_ptr<DialogueStage> makeDialogueScene() override {
        return named("dialogue", &F::makeDialogueScene);
    }
    std::unique_ptr<BattleStage> makeBattleScene() override { return named("battle", &F::makeBattleScene); }
    std::unique_ptr<RoomStage> makeRoomScene() override { return named("room", &F::makeRoomScene); }
    std::unique_ptr<ShopStage> makeShopScene() override { return named("shop", &F::makeShopScene); }
    std::unique_ptr<TetrisStage> makeTetrisScene() override {
        return named("mini-game", &F::makeTetrisScene);
    }
    std::unique_ptr<SceneButtons> makeSceneButtons() override {
        return named("scene buttons", &F::makeSceneButtons);
    }
    std::unique_ptr<Overlay> makeFrame() override { return named("close button", &F::makeFrame); }
    std::unique_ptr<Overlay> makeSoundButtons() override {
        return named("sound button", &F::makeSoundButtons);
    }
    std::unique_ptr<SettingsMenu> makeSettings() override { return named("settings", &F::makeSettings); }
    std::unique_ptr<StatusDisplay> makeStatus() override { return named("status", &F::makeStatus); }

    // The stage's layers by their parts' names from the back, a part's neighbouring layers once; layers
    // that came before the first part are left out.
    std::vector<std::string> layerOrder() {
        nameNewLayers();
        std::vector<std::string> order;
        for (std::size_t layer = 0; layer < stage_.childCount(); ++layer) {
            const std::string& name = names_.at(&stage_.childAt(layer));
            if (!name.empty() && (order.empty() || order.back() != name)) order.push_back(name);
        }
        return order;
    }

private:
    using F = GamePartsFactory;

    template <typename Part>
    std::unique_ptr<Part> named(const char* name, std::unique_ptr<Part> (F::*make)()) {
        nameNewLayers();
        madeLast_ = name;
        return (parts_.*make)();
    }
    void nameNewLayers() {
        for (std::size_t layer = 0; layer < stage_.childCount(); ++layer) {
            names_.try_emplace(&stage_.childAt(layer), madeLast_);
        }
    }

    gfx::Container& stage_;
    GamePartsFactory& parts_;
    std::string madeLast_;
    std::map<const gfx::Node*, std::string> names_;
};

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

    const gfx::TextureFrame& girlFrame(int frame) {
        return app.textures().loadSheet("character/gal/main.png", SpriteSheet::FRAME_WIDTH,
                                        SpriteSheet::FRAME_HEIGHT)[frame];
    }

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

    CountedRandom random;
    test::SeededRandom effectsRandom{11};
    SaveDataManager saveDataManager{app.host()};
    GameAssembly assembly{app, saveDataManager, random, effectsRandom};
    LayerNamingParts parts{app.stage(), assembly};
    Bootstrap bootstrap{app, saveDataManager, random, parts};
};

TEST_F(StartedGameTest, TheStreetStandsWithTheGirlInFrontUntilTheUserTypes) {
    ASSERT_NE(bootstrap.game(), nullptr);
    app.frame(1);
    std::filesystem::create_directories(std::filesystem::path(VELMOR_BINARY_DIR) / "renders");
    app.renderer().writePng(std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "street-idle.png");

    // The title has gone: the street from the back, the scenes over it, the overlay on top in its order.
    const std::vector<std::string> order = parts.layerOrder();
    ASSERT_GE(order.size(), 10u);
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 5),
                ElementsAre("backdrop", "girl", "rain", "power lines", "bokeh lights"));
    EXPECT_THAT(std::vector(order.end() - 5, order.end()),
                ElementsAre("scene buttons", "close button", "sound button", "settings", "status"));
    for (const char* scene : {"dialogue", "room", "shop", "mini-game"}) EXPECT_THAT(order, Contains(scene));
    EXPECT_NE(rgbAt(app.renderer(), 120, 143), 0xFF0000u) << "START's outline is still drawn";
    EXPECT_TRUE(girl().frame() == girlFrame(4));
    const auto [shown, opaque] = girlPixelsOnCanvas(4);
    EXPECT_GT(opaque, 500);
    EXPECT_GT(shown, opaque * 8 / 10);

    transport.emit("activity-changed", true);
    settle();
    for (int tick = 0; tick < 15; ++tick) app.frame(1);
    EXPECT_TRUE(girl().frame() == girlFrame(1));  // walking_ahead, one step in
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
// Rain, power lines and bokeh lights draw from a stream of their own, so a seed fixes the game's choices
// however many frames went by: the first of them is the encounter draw after ten seconds of walking.
TEST_F(StartedGameTest, WalkingFramesDrawNothingFromTheGamesChancesUntilTheEncounterDraw) {
    transport.emit("activity-changed", true);
    settle();
    for (int frame = 0; frame < 590; ++frame) app.frame(1);
    EXPECT_EQ(random.draws, 0);
    for (int frame = 0; frame < 20; ++frame) app.frame(1);
    EXPECT_GE(random.draws, 1);
}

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
