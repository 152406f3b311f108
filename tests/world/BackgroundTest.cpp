/*
 * Checks how the backdrop scrolls its two street copies and which picture it shows in each game
 * state. The fixture writes substitute pictures, runs init() to its end and then drives the
 * background with setState() and update(), whose time unit is a sixtieth of a second. Random draws
 * are scripted, so a test must push a value before each change to DialogueScene, the state that
 * draws a battle picture. A separate test covers loading with a picture missing.
 */
#include <gtest/gtest.h>

#include <array>

#include "frontend/world/Background.hpp"
#include "tests/support/ScriptedRandom.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor::test {
namespace {

class BackgroundTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the pictures reach the folder after the
    // cache is made but before init() loads them.
    BackgroundTest() {
        writeBackdropPictures(folder.path());
        runToEnd(background.init());
    }

    // Frames of 3 pixels each (a 20 fps frame): whole numbers, so positions stay exact.
    void scroll(double pixels) {
        // At 60 px/s a step of 3 sixtieths moves 3 px, so `pixels` should be a multiple of 3: 10
        // would scroll 12.
        for (double done = 0; done < pixels; done += 3) background.update(3);
    }
    double streetY(int copy) const { return background.street(copy).y(); }
    // Textures are compared by address, which works because the background loads through this same
    // cache.
    const gfx::Texture* battlePicture(int number) {
        return &textures.load("background/battle_stage" + std::to_string(number) + ".png");
    }

    // The order matters: the cache needs the folder's path, and the background takes the three
    // members before it.
    TempFolder folder;
    gfx::TextureCache textures{folder.path()};
    gfx::Container stage;
    ScriptedRandom random;
    Background background{stage, textures, random};
};

TEST_F(BackgroundTest, StartsAsTheStillStreetAtTheBottomOfTheDrawingList) {
    ASSERT_EQ(stage.childCount(), 1u);
    EXPECT_EQ(&stage.childAt(0), &background.container());
    EXPECT_EQ(streetY(0), -315);
    EXPECT_EQ(streetY(1), 192);
    EXPECT_TRUE(background.street(0).visible());
    EXPECT_FALSE(background.idleSprite().visible());
    EXPECT_FALSE(background.battleSprite().visible());
    EXPECT_EQ(background.battleSprite().frame().texture, battlePicture(1));
    // The 193-row pictures are drawn on the 192-row canvas.
    EXPECT_EQ(background.idleSprite().height(), 192);
    EXPECT_EQ(background.battleSprite().height(), 192);

    // No state was set yet, and time alone does not move the street.
    scroll(60);
    EXPECT_EQ(streetY(0), -315);
}

TEST_F(BackgroundTest, ScrollsUpwardAndWrapsEachCopyBelowTheOther) {
    background.setState(GameState::Active);
    // Copy 0 goes from -315 to -507 in 192 px, jumps down by two heights of 507 to 507, and rises
    // the other 123 px to 384. Copy 1 goes from 192 to -123 without a wrap.
    scroll(315);                 // 5.25 s at 60 px/s
    EXPECT_EQ(streetY(0), 384);  // wrapped once, at -507 after 192 px
    EXPECT_EQ(streetY(1), -123);

    background.update(6);  // a 100 ms frame moves 6 px
    EXPECT_EQ(streetY(0), 378);
    EXPECT_EQ(streetY(1) - streetY(0), -507);
}

TEST_F(BackgroundTest, ScrollingResumesFromWhereItStopped) {
    background.setState(GameState::Active);
    scroll(90);
    random.push(0.0);  // the dialogue's battle picture
    // 90 px took copy 0 from -315 to -405, where it must stay through all three states.
    for (GameState resting : {GameState::Idle, GameState::IdleScene, GameState::DialogueScene}) {
        background.setState(resting);
        scroll(30);
        EXPECT_EQ(streetY(0), -405) << name(resting);
    }
    background.setState(GameState::Active);
    scroll(30);
    EXPECT_EQ(streetY(0), -435);
    EXPECT_EQ(streetY(1), 72);
}

TEST_F(BackgroundTest, EachDialogueDrawsTheBattlePictureThatTheBattleKeeps) {
    background.setState(GameState::BattleScene);  // no encounter yet: picture 1
    EXPECT_EQ(background.battleSprite().frame().texture, battlePicture(1));

    // The draw picks between two pictures: 0.5 and 0.99 give picture 2, 0.49 gives picture 1.
    // BattleScene takes no draw, so the three values last for exactly three dialogues.
    random.push({0.5, 0.49, 0.99});
    background.setState(GameState::DialogueScene);
    EXPECT_EQ(background.battleSprite().frame().texture, battlePicture(2));
    background.setState(GameState::BattleScene);
    EXPECT_EQ(background.battleSprite().frame().texture, battlePicture(2));
    EXPECT_EQ(background.battleSprite().width(), 240);
    EXPECT_EQ(background.battleSprite().height(), 192);

    background.setState(GameState::DialogueScene);
    EXPECT_EQ(background.battleSprite().frame().texture, battlePicture(1));
    // Every call acts, also with the state unchanged: the picture is drawn again.
    background.setState(GameState::DialogueScene);
    EXPECT_EQ(background.battleSprite().frame().texture, battlePicture(2));
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(BackgroundTest, ShowsOnePictureOrNothingByState) {
    struct Row {
        GameState state;
        bool street;
        bool idle;
        bool battle;
    };
    const std::array<Row, 7> table{{
        {GameState::Idle, true, false, false},
        {GameState::Active, true, false, false},
        {GameState::ShopScene, true, false, false},
        {GameState::IdleScene, false, true, false},
        {GameState::DialogueScene, false, false, true},
        {GameState::BattleScene, false, false, true},
        {GameState::RoomScene, false, false, false},
    }};
    for (const Row& row : table) {
        // From the battle picture with the street hidden, so each row shows what it hides and reveals.
        random.push(0.0);
        background.setState(GameState::DialogueScene);
        // The dialogue row enters DialogueScene a second time, and that takes a second draw.
        if (row.state == GameState::DialogueScene) random.push(0.0);
        background.setState(row.state);
        EXPECT_EQ(background.street(0).visible(), row.street) << name(row.state);
        EXPECT_EQ(background.street(1).visible(), row.street) << name(row.state);
        EXPECT_EQ(background.idleSprite().visible(), row.idle) << name(row.state);
        EXPECT_EQ(background.battleSprite().visible(), row.battle) << name(row.state);
    }
}

TEST(BackgroundInitTest, FailsWhenAPictureIsMissing) {
    TempFolder folder;
    writeBackdropPictures(folder.path());
    std::filesystem::remove(folder.path() / "background" / "battle_stage2.png");
    gfx::TextureCache textures(folder.path());
    gfx::Container stage;
    ScriptedRandom random;
    // Construction lies outside the expectation, so it has to succeed without the picture. init()
    // must fail although picture 2 is not the one shown at the start, which means both battle
    // pictures are loaded up front.
    Background background(stage, textures, random);

    EXPECT_THROW(runToEnd(background.init()), gfx::PictureError);
}

}  // namespace
}  // namespace velmor::test
