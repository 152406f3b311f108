/*
 * Loads a character from a made-up sheet in a temporary folder and checks how it is drawn, placed
 * and driven by game states. The fixture writes picture and metadata first, and init() then reads
 * them and puts the sprite on the stage. Drawing is judged by pixels, since each sheet frame has
 * its own colour. State changes are judged from a table, with a fresh character for each row so
 * that nothing carries over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/sprites/Character.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "tests/sprites/SheetFixture.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        folder.writePicture("gal", test::GIRL_SHEET_WIDTH);
        folder.writeMetadata("gal", test::GIRL_METADATA);
    }

    // Declaration order matters: the cache is given the folder's path, and the girl is given the
    // stage and the cache, so these must be built before her.
    test::SheetFolder folder;
    gfx::TextureCache textures{folder.assets()};
    gfx::Container stage;
    Character girl{stage, textures, folder.assets()};
};

TEST_F(CharacterTest, InitShowsTheFirstIdleFrameCentredAt120By90OnTopOfTheStage) {
    // With another child already there, being last on the stage shows that init() puts the sprite
    // on top.
    stage.add<gfx::Container>();
    test::runAtOnce(girl.init());

    EXPECT_EQ(&stage.childAt(stage.childCount() - 1), &girl.sprite());
    EXPECT_EQ(girl.currentAnimation(), "idle");
    EXPECT_TRUE(girl.loop());
    EXPECT_EQ(girl.state(), GameState::Idle);
    gfx::Renderer canvas(240, 192);
    canvas.render(stage);
    // 192 x 96 centred on (120, 90): columns 24 to 215, rows 42 to 137.
    const std::uint32_t idleColour = test::frameColour(4) & 0xFFFFFF;
    EXPECT_EQ(rgbAt(canvas, 24, 42), idleColour);
    EXPECT_EQ(rgbAt(canvas, 215, 137), idleColour);
    EXPECT_EQ(rgbAt(canvas, 23, 42), 0u);
    EXPECT_EQ(rgbAt(canvas, 216, 137), 0u);
    EXPECT_EQ(rgbAt(canvas, 120, 41), 0u);
}

TEST_F(CharacterTest, InitFailsWithoutTheSheetPicture) {
    // The metadata stays in place, so the failure can only come from the picture. The failed
    // init() must leave no sprite on the stage.
    std::filesystem::remove(folder.assets() / "character" / "gal" / "main.png");
    EXPECT_THROW(test::runAtOnce(girl.init()), gfx::PictureError);
    EXPECT_EQ(stage.childCount(), 0u);
}

TEST_F(CharacterTest, StateChangesShowHideAndSwitchAnimationsFromTheirFirstFrame) {
    using S = GameState;
    const struct {
        S from;
        S to;
        bool visible;
        std::optional<std::string> animation;  // nothing: the running one goes on
        int frame;                             // -1: unchanged
        bool timerReset;
    } cases[] = {
        {S::Active, S::IdleScene, false, std::nullopt, -1, true},
        {S::Active, S::RoomScene, false, std::nullopt, -1, true},
        {S::Active, S::DialogueScene, true, std::nullopt, -1, true},
        {S::DialogueScene, S::BattleScene, true, std::nullopt, -1, true},
        {S::IdleScene, S::Active, true, "walking_ahead", 0, true},
        {S::RoomScene, S::Idle, true, "idle", 4, true},
        {S::Active, S::ShopScene, true, "idle", 4, true},
        {S::Active, S::Active, true, std::nullopt, -1, false},
        {S::IdleScene, S::IdleScene, false, std::nullopt, -1, false},
    };
    for (const auto& c : cases) {
        Character character(stage, textures, folder.assets());
        test::runAtOnce(character.init());
        character.setState(c.from);
        // Set after the starting state, because entering a state can itself switch the animation.
        character.setAnimation("attack", true, nullptr);
        for (int tick = 0; tick < 33; ++tick) character.update(1.0);
        // Read back rather than assumed, so rows that expect no change compare with whatever the
        // 33 updates produced.
        const int frameBefore = character.currentFrame();
        const double timerBefore = character.frameTimer();

        character.setState(c.to);
        const std::string label = std::string(name(c.from)) + " -> " + std::string(name(c.to));
        EXPECT_EQ(character.state(), c.to) << label;
        EXPECT_EQ(character.sprite().visible(), c.visible) << label;
        // A row without an animation expects "attack" to go on. Otherwise the frame is the new
        // tag's first one: 0 for "walking_ahead", 4 for "idle".
        EXPECT_EQ(character.currentAnimation(), c.animation.value_or("attack")) << label;
        EXPECT_EQ(character.currentFrame(), c.frame >= 0 ? c.frame : frameBefore) << label;
        EXPECT_EQ(character.frameTimer(), c.timerReset ? 0 : timerBefore) << label;
        EXPECT_TRUE(character.loop()) << label;
    }
}

TEST_F(CharacterTest, PlacementFlipAndRaising) {
    test::runAtOnce(girl.init());
    // Added after init(), so this child covers the girl until bringToFront() moves her last again.
    stage.add<gfx::Container>();
    girl.bringToFront();
    EXPECT_EQ(&stage.childAt(stage.childCount() - 1), &girl.sprite());

    girl.setPosition(180, 100);
    girl.setFlip(true);
    EXPECT_EQ(girl.sprite().scaleX(), -1);
    girl.setFlip(false);
    EXPECT_EQ(girl.sprite().scaleX(), 1);
    girl.resetPosition();
    EXPECT_EQ(girl.sprite().x(), 120);
    EXPECT_EQ(girl.sprite().y(), 90);
}

}  // namespace
}  // namespace velmor
