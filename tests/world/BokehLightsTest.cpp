#include <gtest/gtest.h>

#include <vector>

#include "frontend/world/BokehLights.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor::test {
namespace {

class BokehLightsTest : public ::testing::Test {
protected:
    BokehLightsTest() {
        lights.init();
        lights.setState(GameState::IdleScene);
    }

    // Frames of `deltaTime`, each light made meanwhile drawn from the same four values.
    void frames(int count, double deltaTime) {
        for (int frame = 0; frame < count; ++frame) {
            random.push({0.5, 0.7, 0.25, 0.5});
            lights.update(deltaTime);
            random = ScriptedRandom{};
        }
    }

    ScriptedRandom random;
    gfx::Container stage;
    BokehLights lights{stage, random};
};

// Frames of 0.125 s (7.5 sixtieths): exact in binary, so ages land on the quarter seconds.
constexpr double EIGHTH = 7.5;

TEST_F(BokehLightsTest, ALightIsDrawnFromRadiusColourAndPositionInThatOrder) {
    frames(9, EIGHTH);  // 1.125 s
    EXPECT_TRUE(lights.lights().empty());
    frames(1, EIGHTH);
    ASSERT_EQ(lights.lights().size(), 1u);
    const BokehLights::Light& light = lights.lights()[0];
    EXPECT_DOUBLE_EQ(light.size, 16.5);
    EXPECT_EQ(light.color, 0xFF6600u);
    EXPECT_DOUBLE_EQ(light.x, 60);
    EXPECT_DOUBLE_EQ(light.y, 96);
    EXPECT_DOUBLE_EQ(light.age, 0.125);
    EXPECT_DOUBLE_EQ(light.graphic->x(), 60);
    EXPECT_TRUE(light.graphic->visible());
    EXPECT_DOUBLE_EQ(lights.spawnTimer(), 0);
}

TEST_F(BokehLightsTest, ALightFadesInHoldsFadesOutAndGoesAtFiveSeconds) {
    frames(10, EIGHTH);
    const gfx::Graphics& first = *lights.lights()[0].graphic;
    const auto alphaAtAge = [&](double age) {
        frames(static_cast<int>((age - lights.lights()[0].age) / 0.125), EIGHTH);
        EXPECT_DOUBLE_EQ(lights.lights()[0].age, age);
        return first.alpha();
    };
    EXPECT_NEAR(alphaAtAge(1.0), 0.4, 1e-9);
    EXPECT_NEAR(alphaAtAge(1.5), 0.6, 1e-9);
    EXPECT_NEAR(alphaAtAge(3.5), 0.6, 1e-9);
    EXPECT_NEAR(alphaAtAge(4.5), 0.2, 1e-9);
    EXPECT_NEAR(alphaAtAge(4.875), 0.05, 1e-9);
    ASSERT_EQ(lights.lights()[0].graphic, &first);

    frames(1, EIGHTH);  // age 5
    EXPECT_NE(lights.lights()[0].graphic, &first);
    EXPECT_FALSE(first.visible());
    EXPECT_EQ(lights.lights().size(), 3u);
}

TEST_F(BokehLightsTest, WithFourLightsTheTimerRunsOnAndTheNextComesRightAfterOneGoes) {
    // 1/32 s frames: a light every 39 frames (1.21875 s), so four are made in 4.875 s and the timer is
    // past 1.2 s before the first one's five seconds are up.
    constexpr double THIRTY_SECOND = 1.875;
    frames(39 * 4, THIRTY_SECOND);
    ASSERT_EQ(lights.lights().size(), 4u);
    frames(41, THIRTY_SECOND);
    ASSERT_EQ(lights.lights().size(), 4u);
    EXPECT_GE(lights.spawnTimer(), 1.2);
    const gfx::Graphics* oldest = lights.lights()[0].graphic;

    frames(1, THIRTY_SECOND);  // the oldest reaches age 5
    ASSERT_EQ(lights.lights().size(), 3u);
    EXPECT_NE(lights.lights()[0].graphic, oldest);

    frames(1, THIRTY_SECOND);
    ASSERT_EQ(lights.lights().size(), 4u);
    EXPECT_DOUBLE_EQ(lights.lights()[3].age, 1.0 / 32);
    EXPECT_DOUBLE_EQ(lights.spawnTimer(), 0);
}

TEST_F(BokehLightsTest, LeavingTheIdleSceneRemovesEveryLightButKeepsTheTimer) {
    frames(30, EIGHTH);  // three lights, the timer at 0
    frames(4, EIGHTH);
    ASSERT_EQ(lights.lights().size(), 3u);
    std::vector<const gfx::Graphics*> shown;
    for (const auto& light : lights.lights()) shown.push_back(light.graphic);

    lights.setState(GameState::Active);
    EXPECT_TRUE(lights.lights().empty());
    for (const gfx::Graphics* graphic : shown) EXPECT_FALSE(graphic->visible());
    frames(20, EIGHTH);  // nothing happens outside the idle scene
    EXPECT_TRUE(lights.lights().empty());
    EXPECT_DOUBLE_EQ(lights.spawnTimer(), 0.5);

    lights.setState(GameState::IdleScene);
    frames(5, EIGHTH);  // 0.5 + 0.625 s
    EXPECT_TRUE(lights.lights().empty());
    frames(1, EIGHTH);  // 0.5 + 0.75 s: past 1.2
    EXPECT_EQ(lights.lights().size(), 1u);
    // The same four nodes serve every light.
    EXPECT_EQ(lights.container().childCount(), 4u);
}

}  // namespace
}  // namespace velmor::test
