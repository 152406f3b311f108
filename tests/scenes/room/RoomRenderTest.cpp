#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/game/SaveData.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/scenes/room/RoomScene.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/ScriptedTransport.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

const std::filesystem::path ASSETS = std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";

// The room with every item owned, drawn headless into the build folder to be looked at.
class RoomRenderTest : public ::testing::Test {
protected:
    RoomRenderTest() {
        SaveData& data = saveData.getData();
        data.purchasedItems = {"radio", "pc", "doll", "figure", "skateboard"};
        data.itemQuantities = {{"power_cell", 2}};
        room.setSaveDataManager(saveData);
        test::runToEnd(room.init());
        std::filesystem::create_directories(rendersFolder());
    }

    static std::filesystem::path rendersFolder() {
        return std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "scenes";
    }

    ManualClock clock;
    FrontendLoop loop{clock};
    test::ScriptedTransport transport{loop};
    HostBridge host{transport};
    SaveDataManager saveData{host};
    test::SeededRandom random{5};
    gfx::TextureCache textures{ASSETS};
    gfx::Fonts fonts{ASSETS / "fonts" / "PressStart2P.woff2"};
    gfx::Container stage;
    gfx::Renderer canvas{240, 192};
    RoomScene room{stage, textures, fonts, ASSETS, random};
};

TEST_F(RoomRenderTest, TheRoomWithEveryItemOwned) {
    room.enter([] {});
    for (int frame = 0; frame < 20; ++frame) room.update(1.0);
    canvas.render(stage);
    canvas.writePng(rendersFolder() / "room_every_item.png");

    // The exit label in lime on its dark plate.
    int lime = 0;
    for (int y = 35; y < 43; ++y) {
        for (int x = 14; x < 56; ++x) lime += rgbAt(canvas, x, y) == 0xAAFF00u ? 1 : 0;
    }
    EXPECT_GT(lime, 40);

    // Each item changes the picture inside its rectangle.
    gfx::Renderer empty{240, 192};
    room.exit();
    saveData.getData().purchasedItems.clear();
    saveData.getData().itemQuantities.clear();
    room.enter([] {});
    for (int frame = 0; frame < 20; ++frame) room.update(1.0);
    empty.render(stage);
    for (const ItemDef& item : ITEM_CATALOG) {
        const RoomDisplay& place = item.roomDisplay;
        int changed = 0;
        for (int y = place.y; y < place.y + place.height; ++y) {
            for (int x = place.x; x < place.x + place.width; ++x)
                changed += rgbAt(canvas, x, y) != rgbAt(empty, x, y);
        }
        EXPECT_GT(changed, place.width * place.height / 5) << item.id;
    }
}

// The room's picture is drawn in parts: its walls below the rain, its window above it, the rain only in the
// window. Frame after frame, with and without a new frame of the animation, that must give the pixels of
// the whole frame laid over all of the rain.
TEST_F(RoomRenderTest, ThePictureInPartsGivesTheWholeFrameOverTheRain) {
    saveData.getData().purchasedItems.clear();
    saveData.getData().itemQuantities.clear();
    room.enter([] {});
    room.setExitButtonVisible(false);
    const gfx::Rect& window = room.picture().window();
    EXPECT_TRUE((gfx::Rect{0, 0, 240, 192}.containsRect(window)));
    EXPECT_LT(window.width * window.height, 240 * 192 / 4);

    const gfx::Texture& strip = textures.load("room/main.png");
    gfx::Container whole;
    whole.add<gfx::Sprite>(textures.load("room/background.png").whole()).setSize(240, 192);
    auto& rain = whole.add<gfx::Graphics>();
    auto& frame = whole.add<gfx::Sprite>(strip.frame({0, 0, 240, 192}));
    gfx::Renderer expected{240, 192};
    for (int step = 0; step < 48; ++step) {
        // Every fourth step a sixth of a second: the animation moves on too.
        room.update(step % 4 == 0 ? 10.0 : 1.0);
        rain.clear();
        for (const RainStreaks::Drop& drop : room.rain().drops())
            rain.rect(drop.x - 0.5, drop.y, 1, drop.length);
        rain.fill({0xAADDFF, 0.4});
        frame.setFrame(strip.frame({240.0 * room.currentFrame(), 0, 240, 192}));
        canvas.render(stage);
        expected.render(whole);
        int differing = 0;
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 240; ++x) differing += rgbAt(canvas, x, y) != rgbAt(expected, x, y) ? 1 : 0;
        }
        ASSERT_EQ(differing, 0) << "step " << step << ", frame " << room.currentFrame();
    }
}

}  // namespace
}  // namespace velmor
