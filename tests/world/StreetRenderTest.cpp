#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frontend/gfx/Renderer.hpp"
#include "frontend/ui/UIStatus.hpp"
#include "frontend/world/Background.hpp"
#include "frontend/world/BokehLights.hpp"
#include "frontend/world/PowerLines.hpp"
#include "frontend/world/Rain.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor::test {
namespace {

const std::filesystem::path REAL_ASSETS = std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";

// All four pictures must be there; with one missing, the whole set is replaced by written
// substitutes.
bool realBackdropPresent() {
    for (const char* name : {"main_stage.png", "idle.png", "battle_stage1.png", "battle_stage2.png"}) {
        if (!std::filesystem::exists(REAL_ASSETS / "background" / name)) return false;
    }
    return true;
}

// The street world as the director builds it, drawn headless; the renders land in the build folder so
// that they can be looked at.
class StreetRenderTest : public ::testing::Test {
protected:
    StreetRenderTest() {
        // This must agree with the choice made for `textures`, or the cache would look in a folder
        // without pictures.
        if (!realBackdropPresent()) writeBackdropPictures(fixtures.path());
        runToEnd(background.init());
        rain.init();
        powerLines.init();
        bokehLights.init();
        status.init();
        status.setCurrency(12480);
        status.setBattery(62);
        std::filesystem::create_directories(rendersFolder());
    }

    void setState(GameState state) {
        background.setState(state);
        rain.setState(state);
        powerLines.setState(state);
        bokehLights.setState(state);
    }
    void step() {
        background.update(1);
        rain.update(1);
        powerLines.update(1);
        bokehLights.update(1);
        status.update(1);
        canvas.render(stage);
    }
    // The total of every pixel's channels in an area.
    long brightness(int x, int y, int width, int height) const {
        // Reads the last render, so render first, and keep the area inside the canvas, as nothing
        // is clipped. A white pixel adds 765; the top byte is left out.
        long total = 0;
        const int stride = canvas.strideBytes() / 4;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                const std::uint32_t pixel = canvas.pixels()[row * stride + column];
                total += (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
            }
        }
        return total;
    }
    static std::filesystem::path rendersFolder() {
        return std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "world";
    }

    TempFolder fixtures;
    gfx::TextureCache textures{realBackdropPresent() ? REAL_ASSETS : fixtures.path()};
    gfx::Fonts fonts{REAL_ASSETS / "fonts" / "PressStart2P.woff2"};
    // A fixed seed gives the same drops, wires and lights on each run.
    SeededRandom random{7};
    gfx::Container stage;
    gfx::Renderer canvas{240, 192};
    Background background{stage, textures, random};
    Rain rain{stage, random};
    PowerLines powerLines{stage, random};
    BokehLights bokehLights{stage, random};
    UIStatus status{stage, fonts, REAL_ASSETS};
};

TEST_F(StreetRenderTest, ActiveStreetWithRainAndAPassingWireGroup) {
    setState(GameState::Active);
    // Twelve seconds suffice: the first wires come within 10 s and need about 0.9 s from y 242 to
    // 60. The next group is at least 4 s behind, so one is present.
    for (int frame = 0; frame < 60 * 12 && (powerLines.lines().empty() || powerLines.lines()[0].y > 60);
         ++frame) {
        step();
    }
    ASSERT_EQ(powerLines.lines().size(), 1u);
    canvas.writePng(rendersFolder() / "street_active.png");

    // The wires were blurred once; rising only moves their picture.
    const auto refreshes = canvas.blurRefreshes();
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(canvas.blurRefreshes(), refreshes);

    // They darken the street where they pass.
    const int sagY = static_cast<int>(powerLines.lines()[0].y) + 20;
    const long withWires = brightness(0, sagY, 240, 8);
    // The background must not get DialogueScene as well: it would swap the street for a battle
    // picture, and the sums would compare two different pictures.
    powerLines.setState(GameState::DialogueScene);
    background.setState(GameState::Active);
    canvas.render(stage);
    EXPECT_LT(withWires, brightness(0, sagY, 240, 8));
}

TEST_F(StreetRenderTest, IdleSceneWithBokehLights) {
    setState(GameState::IdleScene);
    // A light comes about every 1.2 s and lives for 5 s, so at 6 s the fourth is there and the
    // first has not gone yet. The next frame neither adds nor removes one.
    for (int frame = 0; frame < 60 * 6; ++frame) step();
    ASSERT_EQ(bokehLights.lights().size(), 4u);
    canvas.writePng(rendersFolder() / "idle_scene.png");

    // Fading changes only each light's alpha: no blur is made again until a new light comes.
    const auto refreshes = canvas.blurRefreshes();
    step();
    EXPECT_EQ(canvas.blurRefreshes(), refreshes);

    // The brightest light brightens the picture around its centre.
    const BokehLights::Light* brightest = &bokehLights.lights()[0];
    for (const auto& light : bokehLights.lights()) {
        if (light.graphic->alpha() > brightest->graphic->alpha()) brightest = &light;
    }
    // The 8 by 8 square is kept on the canvas: a light at x 2 gives 0, one at x 238 gives 232.
    // Both corners are copied out before the state change below empties the list that `brightest`
    // points into.
    const int x = std::clamp(static_cast<int>(brightest->x) - 4, 0, 232);
    const int y = std::clamp(static_cast<int>(brightest->y) - 4, 0, 184);
    const long lit = brightness(x, y, 8, 8);
    bokehLights.setState(GameState::Active);
    canvas.render(stage);
    EXPECT_GT(lit, brightness(x, y, 8, 8));
}

// Frame after frame, standing, walking and in the idle scene, the canvas that lays the kept layers back only
// where something drew over them must equal one drawn anew.
TEST_F(StreetRenderTest, EachFrameEqualsOneDrawnAnew) {
    for (const GameState state : {GameState::Idle, GameState::Active, GameState::IdleScene}) {
        setState(state);
        int differing = 0;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            step();
            gfx::Renderer anew(240, 192);
            anew.render(stage);
            differing += gfx::test::pixelsDiffering(canvas, anew);
        }
        EXPECT_EQ(differing, 0) << "state " << static_cast<int>(state);
    }
}

}  // namespace
}  // namespace velmor::test
