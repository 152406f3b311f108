#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontend/gfx/Renderer.hpp"
#include "frontend/world/PowerLines.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor::test {
namespace {

class PowerLinesTest : public ::testing::Test {
protected:
    PowerLinesTest() {
        random.push(0.0);  // first spawn after 4 s
        paintWhite(stage);
        powerLines.init();
        powerLines.setState(GameState::Active);
    }

    // Walks until the first group appears: the shift 0.75 (x 40), three wires, then the next interval 7 s.
    void walkToFirstGroup() {
        for (int second = 0; second < 3; ++second) powerLines.update(60);
        ASSERT_TRUE(powerLines.lines().empty());
        random.push({0.75, 0.9, 0.1, 0.2, 0.3, 0.5});
        powerLines.update(60);
        ASSERT_EQ(powerLines.lines().size(), 1u);
    }
    const PowerLines::LineGroup& group() const { return powerLines.lines()[0]; }
    // The wires are dark: they show over white.
    static void paintWhite(gfx::Container& stage) {
        stage.add<gfx::Graphics>().rect(0, 0, 240, 192).fill({0xFFFFFF, 1});
    }
    static std::vector<std::uint32_t> pixelsOf(const gfx::Node& stage) {
        gfx::Renderer canvas{240, 192};
        canvas.render(stage);
        const std::uint32_t* pixels = canvas.pixels();
        return {pixels, pixels + canvas.strideBytes() / 4 * canvas.height()};
    }

    ScriptedRandom random;
    gfx::Container stage;
    PowerLines powerLines{stage, random};
};

TEST_F(PowerLinesTest, SpawnsABlurredGroupBelowTheCanvasAfterTheDrawnInterval) {
    EXPECT_DOUBLE_EQ(powerLines.nextSpawnTime(), 4);
    walkToFirstGroup();
    // Made at y 242 and raised 200 px in the frame that made it.
    EXPECT_DOUBLE_EQ(group().y, 42);
    EXPECT_DOUBLE_EQ(group().container->y(), 42);
    EXPECT_DOUBLE_EQ(group().container->x(), 40);
    // Three wires took three offset draws before the interval: every scripted draw is used, in order.
    EXPECT_DOUBLE_EQ(powerLines.nextSpawnTime(), 7);
    EXPECT_DOUBLE_EQ(powerLines.spawnTimer(), 0);
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(PowerLinesTest, FreezesInIdleHidesInScenesAndRisesOnFromWhereItStood) {
    walkToFirstGroup();
    powerLines.update(6);  // 0.1 s: 20 px
    EXPECT_DOUBLE_EQ(group().y, 22);

    powerLines.setState(GameState::Idle);
    powerLines.update(60);
    EXPECT_DOUBLE_EQ(group().y, 22);
    EXPECT_TRUE(powerLines.container().visible());
    EXPECT_NEAR(powerLines.spawnTimer(), 0.1, 1e-12);

    powerLines.setState(GameState::DialogueScene);
    powerLines.update(60);
    EXPECT_FALSE(powerLines.container().visible());
    EXPECT_DOUBLE_EQ(group().y, 22);

    powerLines.setState(GameState::Active);
    powerLines.update(6);
    EXPECT_TRUE(powerLines.container().visible());
    EXPECT_DOUBLE_EQ(group().y, 2);
    EXPECT_DOUBLE_EQ(group().container->y(), 2);
}

TEST_F(PowerLinesTest, RemovesAGroupOnceItIsAbove100PixelsOverTheCanvasAndDrawsTheNextOneOnItsNode) {
    walkToFirstGroup();
    const gfx::Graphics& node = *group().container;
    const std::size_t nodes = powerLines.container().childCount();
    powerLines.update(42);  // 0.7 s: 140 px, to y -98
    ASSERT_EQ(powerLines.lines().size(), 1u);
    powerLines.update(1);  // y -101.33
    EXPECT_TRUE(powerLines.lines().empty());
    EXPECT_FALSE(node.visible());

    // 7 s after the first: one wire, at the shift 0.
    for (int second = 0; second < 6; ++second) powerLines.update(60);
    random.push({0.5, 0.0, 0.0, 0.0});
    powerLines.update(60);
    ASSERT_EQ(powerLines.lines().size(), 1u);
    EXPECT_EQ(group().container, &node);
    EXPECT_TRUE(node.visible());
    EXPECT_EQ(powerLines.container().childCount(), nodes);

    // It looks as the same group made first, on a node that never held the three wires before it.
    ScriptedRandom freshRandom{0.0, 0.5, 0.0, 0.0, 0.0};
    gfx::Container freshStage;
    paintWhite(freshStage);
    PowerLines fresh{freshStage, freshRandom};
    fresh.init();
    fresh.setState(GameState::Active);
    for (int second = 0; second < 4; ++second) fresh.update(60);
    ASSERT_EQ(fresh.lines().size(), 1u);
    const std::vector<std::uint32_t> reused = pixelsOf(stage);
    EXPECT_EQ(reused, pixelsOf(freshStage));
    EXPECT_NE(std::count(reused.begin(), reused.end(), 0xFFFFFFFFu), std::ssize(reused));
}

}  // namespace
}  // namespace velmor::test
