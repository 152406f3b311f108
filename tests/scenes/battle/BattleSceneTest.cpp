/*
 * Plays the battle scene frame by frame over real pictures, with scripted random draws, a manual
 * clock and an audio engine that only records. A test calls setUp() to load the enemy, start() to
 * fix the outcome, and then frame() or one of the run helpers to take the battle through its
 * phases from Standby over Approach and Attack to Down. Positions, animations, timings, sounds and
 * the reported outcome are checked on the way. The last test draws a strike into a PNG file.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/scenes/battle/BattleScene.hpp"
#include "frontend/world/Background.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/ScriptedRandom.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

const std::filesystem::path REPO_ASSETS = std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";
// Plays are told apart by their full path, so this must match the path the sound manager builds.
const std::string SWORD = (REPO_ASSETS / "sound" / "swing_sword.mp3").string();
constexpr double FRAME_MS = 1000.0 / 60;

// The battle with the real girl and enemies over the repository's assets, a manual wall clock and frame
// clock moved together, and a recording audio engine.
class BattleSceneTest : public ::testing::Test {
protected:
    BattleSceneTest() {
        test::runToEnd(girl.init());
        battle.setSoundManager(soundManager);
    }

    void setUp(int enemyId = 1, double loseChance = 0.1) {
        test::runToEnd(battle.setupBattle(enemyId, loseChance));
    }
    void start(double outcomeDraw) {
        // The draw has to be queued before startBattle(), which decides the outcome at once.
        random.push(outcomeDraw);
        battle.startBattle([this](bool won) { outcomes.push_back(won); });
    }
    // One display frame as the director runs it (it animates the girl itself), then the loop's timers.
    void frame(double deltaTime = 1) {
        // One unit of deltaTime is a sixtieth of a second. The clock moves before the updates, so
        // a timer set during an update counts from the end of this frame.
        clock.advance(Millis(deltaTime * 1000 / 60));
        elapsedMs += deltaTime * 1000 / 60;
        girl.update(deltaTime);
        battle.update(deltaTime);
        loop.runReady();
    }
    void runUntil(BattleScene::Phase phase) {
        // The limit of 2000 frames, about 33 seconds of battle, keeps a phase that never comes
        // from hanging the test.
        for (int i = 0; i < 2000 && battle.phase() != phase; ++i) frame();
    }
    void runToEnd() {
        for (int i = 0; i < 2000 && outcomes.empty(); ++i) frame();
    }
    long swordPlays() const {
        return std::count_if(engine.plays().begin(), engine.plays().end(),
                             [](const auto& play) { return play.path == SWORD; });
    }
    // Valid only between the set-up and the end of the battle; outside that time the scene holds
    // no enemy and the pointer is null.
    const Enemy& enemy() const { return *battle.enemy(); }
    // Children are drawn in order, so the last one lies in front.
    const gfx::Node& topOfStage() const { return stage.childAt(stage.childCount() - 1); }

    // The order of the members matters: the later ones keep references to the earlier ones, so
    // they must be built after them and are destroyed before them.
    ManualClock clock;
    FrontendLoop loop{clock};
    gfx::Container stage;
    gfx::TextureCache textures{REPO_ASSETS};
    Character girl{stage, textures, REPO_ASSETS};
    RecordingAudioEngine engine;
    SoundManager soundManager{engine, REPO_ASSETS};
    test::ScriptedRandom random;
    BattleScene battle{stage, textures, REPO_ASSETS, girl, loop, random};
    std::vector<bool> outcomes;
    double elapsedMs = 0;
};

TEST_F(BattleSceneTest, SetUpPlacesBothFightersInTheirStanceWithTheGirlInFront) {
    // Turned round on purpose, so that the scale of 1 below shows that the set-up turns her back.
    girl.setFlip(true);
    setUp(3, 0.15);
    ASSERT_NE(battle.enemy(), nullptr);
    EXPECT_EQ(girl.sprite().x(), 180);
    EXPECT_EQ(girl.sprite().y(), 100);
    EXPECT_EQ(girl.sprite().scaleX(), 1);
    EXPECT_EQ(girl.currentAnimation(), "attack_idle");
    EXPECT_EQ(enemy().sprite().x(), 60);
    EXPECT_EQ(enemy().sprite().y(), 100);
    EXPECT_TRUE(enemy().sprite().visible());
    EXPECT_EQ(enemy().currentAnimation(), "idle");
    EXPECT_EQ(&topOfStage(), &girl.sprite());
    EXPECT_FALSE(battle.isActive());
}

TEST_F(BattleSceneTest, AnEnemyThatCannotBeLoadedFailsTheSetUpBeforeTheGirlIsTouched) {
    EXPECT_THROW(setUp(9), gfx::PictureError);
    EXPECT_EQ(battle.enemy(), nullptr);
    // Only the girl is left on the stage, so a failed set-up adds no sprite.
    EXPECT_EQ(stage.childCount(), 1u);
    EXPECT_EQ(girl.sprite().x(), Character::DEFAULT_X);
    EXPECT_EQ(girl.currentAnimation(), "idle");
}

TEST_F(BattleSceneTest, DuringTheDialogueOnlyTheEnemysStanceMoves) {
    setUp();
    const int firstFrame = enemy().currentFrame();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(battle.phase(), BattleScene::Phase::Standby);
    EXPECT_NE(enemy().currentFrame(), firstFrame);
    EXPECT_EQ(enemy().sprite().x(), 60);
    EXPECT_EQ(girl.sprite().x(), 180);
}

TEST_F(BattleSceneTest, ASlowFrameMovesEachFighterOnlyATwentiethOfASecondsApproach) {
    setUp();
    start(0.5);
    runUntil(BattleScene::Phase::Approach);
    const double playerX = battle.playerX();
    const double enemyX = battle.enemyX();
    frame(6);  // 100 ms, counted as 1/30 s
    // The fighters walk 80 pixels a second towards each other, so 1/30 s gives 2.67 pixels; the
    // full 100 ms would give 8.
    EXPECT_NEAR(playerX - battle.playerX(), 80.0 / 30, 1e-9);
    EXPECT_NEAR(battle.enemyX() - enemyX, 80.0 / 30, 1e-9);
    EXPECT_EQ(girl.sprite().x(), battle.playerX());
    EXPECT_EQ(enemy().sprite().x(), battle.enemyX());
}

TEST_F(BattleSceneTest, AWonBattlePlaysOutInAbout7Point75SecondsAndEndsWithTheEnemyDown) {
    setUp(1, 0.05);
    start(0.05);  // not below the lose chance: won
    // Each phase's work starts on the frame after it was entered, so the phases come a frame or two late.
    runUntil(BattleScene::Phase::Approach);
    EXPECT_NEAR(elapsedMs, 2000, 2 * FRAME_MS);
    runUntil(BattleScene::Phase::Attack);
    // The approach covers the 20 pixels from 180 to 160 at 80 pixels a second, which takes 250 ms
    // after the first 2000.
    EXPECT_NEAR(elapsedMs, 2250, 3 * FRAME_MS);
    EXPECT_LE(battle.playerX(), 160);
    EXPECT_GE(battle.enemyX(), 80);
    EXPECT_GE(battle.playerX(), 160 - 80.0 / 60 - 1e-9);  // past the mark by one step at most
    runUntil(BattleScene::Phase::Down);
    // The sum is 5416.7 ms, with a few frames allowed for the late phase changes.
    EXPECT_NEAR(elapsedMs, 2250 + 2666.7 + 500, 5 * FRAME_MS);
    EXPECT_EQ(girl.currentAnimation(), "attack");
    EXPECT_EQ(girl.currentFrame(), girl.animations().at("attack").end);
    frame();
    EXPECT_EQ(enemy().currentAnimation(), "down");
    const int lastDown = enemy().animations().at("down").end;
    // Eighty frames are about 1333 ms, enough for the fall to finish, yet the outcome must not
    // have been reported by then.
    for (int i = 0; i < 80; ++i) frame();  // the fall of 8 frames
    EXPECT_EQ(enemy().currentFrame(), lastDown);
    EXPECT_TRUE(outcomes.empty());
    runToEnd();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_NEAR(elapsedMs, 7750, 8 * FRAME_MS);
    EXPECT_FALSE(battle.isActive());
    EXPECT_EQ(battle.enemy(), nullptr);  // off the stage
    EXPECT_EQ(stage.childCount(), 1u);
    EXPECT_EQ(girl.currentFrame(), girl.animations().at("attack").end);  // until the girl is reset
    EXPECT_EQ(girl.sprite().x(), battle.playerX());
}

TEST_F(BattleSceneTest, ALostBattleEndsWithTheGirlDownAndTheEnemyStanding) {
    setUp(5, 0.3);
    // Just below the lose chance of 0.3, so the battle is lost.
    start(0.29);
    runUntil(BattleScene::Phase::Down);
    frame();
    EXPECT_EQ(enemy().currentAnimation(), "idle");
    EXPECT_EQ(girl.currentAnimation(), "down");
    bool lyingAtTheEnd = false;
    for (int i = 0; i < 2000 && outcomes.empty(); ++i) {
        // Looked at before each frame, because the enemy leaves the stage when the battle ends and
        // could not be asked afterwards. The value that remains is the one from just before the
        // last frame.
        lyingAtTheEnd = girl.currentFrame() == girl.animations().at("down").end &&
                        battle.enemy()->currentAnimation() == "idle";
        frame();
    }
    EXPECT_TRUE(lyingAtTheEnd);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_NEAR(elapsedMs, 8583, 8 * FRAME_MS);

    battle.resetCharacter();
    EXPECT_EQ(girl.sprite().x(), 120);
    EXPECT_EQ(girl.sprite().y(), 90);
    EXPECT_EQ(girl.sprite().scaleX(), 1);
    EXPECT_EQ(girl.currentAnimation(), "idle");
    EXPECT_TRUE(girl.loop());
}

TEST_F(BattleSceneTest, TheSwordSoundsOnce1333MsIntoTheStrikeAtTheVolumeOfTheMoment) {
    setUp();
    start(0.5);
    runUntil(BattleScene::Phase::Attack);
    frame();  // the strike starts on the first frame of its phase
    ASSERT_EQ(girl.currentAnimation(), "attack");
    // Changed after the strike has begun, so the recorded 0.4 shows that the volume is read when
    // the sound plays, not when it is scheduled.
    soundManager.setVolume(0.4);
    // Only the clock and the loop move here, not the fighters, so the sound must come from a
    // timer. It is still silent at 1333.2 ms and has played at 1333.4 ms.
    clock.advance(Millis(1333.2));
    loop.runReady();
    EXPECT_EQ(swordPlays(), 0);
    clock.advance(Millis(0.2));
    loop.runReady();
    EXPECT_EQ(swordPlays(), 1);
    EXPECT_EQ(engine.plays().back().volume, 0.4);
    runToEnd();
    // The rest of the battle must not play it a second time.
    EXPECT_EQ(swordPlays(), 1);
}

TEST_F(BattleSceneTest, NoSwordSoundWithTheSoundOff) {
    soundManager.toggleSound();
    setUp();
    start(0.5);
    runToEnd();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(swordPlays(), 0);
}

TEST_F(BattleSceneTest, TheGirlLosesWithTheLoseChanceExactly) {
    struct Case {
        double loseChance;
        double draw;
        bool won;
    };
    // The girl loses when the draw is below the chance. A chance of 0 therefore wins even with a
    // draw of 0.0, a chance of 1 loses with 0.999999, and a draw equal to the chance wins.
    for (const Case& c : {Case{0, 0.0, true}, Case{1, 0.999999, false}, Case{0.3, 0.2999, false},
                          Case{0.3, 0.3, true}, Case{0.05, 0.9, true}}) {
        setUp(1, c.loseChance);
        start(c.draw);
        EXPECT_EQ(battle.playerWon(), c.won) << c.loseChance << " " << c.draw;
        // Clears the enemy away, so that the next case sets up a new battle from the start.
        battle.abandonBattle();
    }
}

TEST_F(BattleSceneTest, AnAbandonedBattleTakesTheEnemyOffAndResetsTheGirl) {
    setUp();
    battle.abandonBattle();
    EXPECT_EQ(battle.enemy(), nullptr);
    EXPECT_EQ(stage.childCount(), 1u);
    EXPECT_EQ(girl.sprite().x(), 120);
    EXPECT_EQ(girl.currentAnimation(), "idle");
    for (int i = 0; i < 100; ++i) frame();  // harmless without a battle
}

// The strike against enemy 3 over the battle picture, drawn headless for looking at.
TEST_F(BattleSceneTest, RendersTheStrike) {
    // A stage of its own, so the fixture's girl and battle do not appear in the picture. The
    // background is added first and therefore lies behind the fighters.
    gfx::Container scene;
    test::ConstantRandom secondPicture(0.9);
    Background background(scene, textures, secondPicture);
    test::runToEnd(background.init());
    Character fighter(scene, textures, REPO_ASSETS);
    test::runToEnd(fighter.init());
    BattleScene strike(scene, textures, REPO_ASSETS, fighter, loop, random);
    background.setState(GameState::DialogueScene);
    fighter.setState(GameState::DialogueScene);
    test::runToEnd(strike.setupBattle(3, 0.15));
    random.push(0.5);
    strike.startBattle([](bool) {});
    // Runs until the girl's strike has reached frame 18, or gives up after 400 frames; the ASSERT
    // below then catches a strike that never began.
    for (int i = 0;
         i < 400 && !(strike.phase() == BattleScene::Phase::Attack && fighter.currentFrame() >= 12 + 6);
         ++i) {
        clock.advance(Millis(FRAME_MS));
        fighter.update(1);
        strike.update(1);
        loop.runReady();
    }
    ASSERT_EQ(fighter.currentAnimation(), "attack");

    gfx::Renderer canvas(240, 192);
    canvas.render(scene);
    const auto renders = std::filesystem::path(VELMOR_BINARY_DIR) / "renders";
    std::filesystem::create_directories(renders);
    // The picture is compared with nothing. Apart from the animation, the test checks only that
    // the fighter is the front child of the scene.
    canvas.writePng(renders / "battle-strike.png");
    EXPECT_EQ(&scene.childAt(scene.childCount() - 1), &fighter.sprite());
}

}  // namespace
}  // namespace velmor
