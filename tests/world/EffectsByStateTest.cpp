/*
 * Checks in one table what rain, power lines and bokeh lights show and do in each game state. Each
 * row builds the three effects anew, brings a wire group onto the stage in Active, switches all
 * three to the row's state and updates each once. Whatever has appeared or moved by then is due to
 * that state.
 */
#include <gtest/gtest.h>

#include <array>

#include "frontend/world/BokehLights.hpp"
#include "frontend/world/PowerLines.hpp"
#include "frontend/world/Rain.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor::test {
namespace {

struct Row {
    GameState state;
    bool rainShown;
    bool newSplashes;
    bool wiresShown;
    bool wiresRising;
    bool bokehLights;
};

// What each effect does in each state, seen from one update after the change.
TEST(EffectsByStateTest, FollowTheStateTable) {
    const std::array<Row, 7> table{{
        {GameState::Idle, true, true, true, false, false},
        {GameState::Active, true, true, true, true, false},
        {GameState::IdleScene, true, false, false, false, true},
        {GameState::DialogueScene, true, true, false, false, false},
        {GameState::BattleScene, true, true, false, false, false},
        {GameState::RoomScene, false, false, false, false, false},
        {GameState::ShopScene, true, true, false, false, false},
    }};
    for (const Row& row : table) {
        ConstantRandom random(0.1);  // below the splash chance; first wires after 4.6 s
        gfx::Container stage;
        Rain rain(stage, random);
        PowerLines powerLines(stage, random);
        BokehLights bokehLights(stage, random);
        rain.init();
        powerLines.init();
        bokehLights.init();
        powerLines.setState(GameState::Active);
        // Two steps are needed because new wires rise by the whole step that makes them, at 200
        // px/s. One step of 4.65 s would lift them 930 px from y 242, far beyond the point where
        // they are removed.
        powerLines.update(4.5 * 60);
        powerLines.update(0.15 * 60);  // made, and raised 30 px
        ASSERT_EQ(powerLines.lines().size(), 1u);
        const double wiresY = powerLines.lines()[0].y;

        rain.setState(row.state);
        powerLines.setState(row.state);
        bokehLights.setState(row.state);
        rain.update(1);
        powerLines.update(1);
        // A light is due after 1.2 s, so this single step is just long enough to make one.
        bokehLights.update(1.2 * 60);

        EXPECT_EQ(rain.container().visible(), row.rainShown) << name(row.state);
        EXPECT_EQ(!rain.splashes().empty(), row.newSplashes) << name(row.state);
        EXPECT_EQ(powerLines.container().visible(), row.wiresShown) << name(row.state);
        // Hidden wires stay in the list, so index 0 is valid in each row; rising wires have moved
        // about 3.3 px.
        EXPECT_EQ(powerLines.lines()[0].y < wiresY, row.wiresRising) << name(row.state);
        EXPECT_EQ(!bokehLights.lights().empty(), row.bokehLights) << name(row.state);
    }
}

}  // namespace
}  // namespace velmor::test
