#include <gtest/gtest.h>

#include "frontend/gfx/Renderer.hpp"
#include "frontend/world/Rain.hpp"
#include "tests/support/ScriptedRandom.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor::test {
namespace {

constexpr double NO_SPLASH = 0.9;
// Drop 0 starts 2 px above the bottom, so the first update recycles it and draws its new x.
constexpr double DROP0_NEW_X = 0.0;

class RainTest : public ::testing::Test {
protected:
    RainTest() {
        // Drop 0: length 8, 300 px/s, at (120, 190); the others: length 6, 250 px/s, at (0, 0).
        random.push({0.5, 0.5, 0.5, 190.0 / 192});
        for (int drop = 1; drop < Rain::DROP_COUNT; ++drop) random.push({0.0, 0.0, 0.0, 0.0});
        rain.init();
    }

    // Whether the rain lights the canvas pixel whose top-left corner is (x, y).
    bool lit(int x, int y) {
        canvas.render(stage);
        return (canvas.pixels()[y * canvas.strideBytes() / 4 + x] & 0xFFFFFF) != 0;
    }

    ScriptedRandom random;
    gfx::Container stage;
    Rain rain{stage, random};
    gfx::Renderer canvas{240, 192};
};

TEST_F(RainTest, SpreadsItsDropsOverTheCanvasAtStart) {
    ASSERT_EQ(rain.drops().size(), 25u);
    const Rain::Drop& drop = rain.drops()[0];
    EXPECT_DOUBLE_EQ(drop.length, 8);
    EXPECT_DOUBLE_EQ(drop.speed, 300);
    EXPECT_DOUBLE_EQ(drop.x, 120);
    EXPECT_DOUBLE_EQ(drop.y, 190);
    // A 1-pixel streak centred on x = 120 covers the pixel whose centre lies on 119.5, down to the bottom.
    EXPECT_TRUE(lit(119, 190) && lit(119, 191));
    EXPECT_FALSE(lit(119, 189) || lit(120, 190) || lit(118, 190));
    EXPECT_EQ(&stage.childAt(0), &rain.container());
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(RainTest, ADropLeavingTheBottomReentersAboveTheTopByItsLength) {
    random.push({NO_SPLASH, 0.25});  // the splash chance, then drop 0's new x
    rain.update(1);                  // 1/60 s: 5 px at 300 px/s

    const Rain::Drop& recycled = rain.drops()[0];
    EXPECT_DOUBLE_EQ(recycled.y, -8);
    EXPECT_DOUBLE_EQ(recycled.x, 60);
    EXPECT_FALSE(lit(119, 191) || lit(59, 0));  // gone from the bottom, not yet in from the top
    EXPECT_DOUBLE_EQ(recycled.length, 8);
    EXPECT_DOUBLE_EQ(recycled.speed, 300);
    EXPECT_NEAR(rain.drops()[1].y, 250.0 / 60, 1e-12);
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(RainTest, ASplashRingGrowsAndFadesOverItsLife) {
    random.push({0.1, 0.5, 0.5, DROP0_NEW_X});  // a splash at (120, 126)
    rain.update(6);                             // 0.1 s
    ASSERT_EQ(rain.splashes().size(), 1u);
    const Rain::Splash& splash = rain.splashes()[0];
    EXPECT_DOUBLE_EQ(splash.x, 120);
    EXPECT_DOUBLE_EQ(splash.y, 126);
    EXPECT_NEAR(splash.radius, 1.5, 1e-9);
    EXPECT_NEAR(splash.alpha, 0.2, 1e-9);
    const gfx::Graphics& ring = *splash.graphic;
    EXPECT_TRUE(ring.visible());
    EXPECT_EQ(&rain.container().childAt(rain.container().childCount() - 1), &ring);  // on top of the rain

    random.push(NO_SPLASH);
    rain.update(6);  // 0.2 s: gone
    EXPECT_TRUE(rain.splashes().empty());
    EXPECT_FALSE(ring.visible());
}

TEST_F(RainTest, ANewSplashIsFirstDrawnWithTheAgeOfItsOwnFrame) {
    random.push({0.1, 0.0, 0.0, DROP0_NEW_X});
    rain.update(1);
    ASSERT_EQ(rain.splashes().size(), 1u);
    EXPECT_DOUBLE_EQ(rain.splashes()[0].age, 1.0 / 60);
    EXPECT_DOUBLE_EQ(rain.splashes()[0].y, 80);

    random.push(0.15);  // not below the chance: no splash
    rain.update(1);
    EXPECT_EQ(rain.splashes().size(), 1u);
}

TEST(RainRingsTest, AreReusedInsteadOfMadeAgain) {
    ConstantRandom random(0.1);  // a splash on every update
    gfx::Container stage;
    Rain rain(stage, random);
    rain.init();
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) rain.update(0.5);  // 120 fps
    };

    frames(60);
    EXPECT_GE(rain.splashes().size(), 24u);  // a splash every frame, each living 24 frames or so
    const std::size_t nodes = rain.container().childCount();
    frames(240);
    EXPECT_EQ(rain.container().childCount(), nodes);
}

TEST_F(RainTest, RunningSplashesFinishWhenNewOnesStop) {
    random.push({0.1, 0.5, 0.5, DROP0_NEW_X});
    rain.update(6);
    rain.setState(GameState::RoomScene);  // draws no splash chance any more
    EXPECT_FALSE(rain.container().visible());
    rain.update(3);
    EXPECT_EQ(rain.splashes().size(), 1u);
    EXPECT_NEAR(rain.splashes()[0].radius, 2.25, 1e-9);
    rain.update(3);
    EXPECT_TRUE(rain.splashes().empty());
}

}  // namespace
}  // namespace velmor::test
