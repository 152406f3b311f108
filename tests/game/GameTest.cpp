/*
 * Plays whole stretches of the game on a manual clock and compares what the director did with what
 * was expected. A test fills the scripted store, starts the game, then feeds it activity messages
 * through the transport, frames through the ticker, and callbacks such as a dialogue's end through
 * the doubles. Results come back as the game's state, the doubles' call log and the writes
 * recorded by the store. Random draws are consumed in the order they were pushed, so they must be
 * pushed before the frame or callback that uses them. The derived fixtures first walk into an
 * encounter or run the battery empty.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/game/Game.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "tests/game/GameDoubles.hpp"
#include "tests/support/ScriptedRandom.hpp"
#include "tests/support/ScriptedStore.hpp"

namespace velmor {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The director with every part replaced by a recording double, over a scripted host whose store holds
// `stored` and records every write.
class GameTest : public ::testing::Test {
protected:
    // Opens the save data over a store that holds `stored`.
    void loadSaveData(const Json& stored) {
        store.values = stored;
        spawn([this]() -> Task<void> { co_await saveData.init(); }, nullptr);
        drain();
    }
    // The save data is loaded before the game's own init, which reads its starting values from it.
    // The assertion on `ready` catches an init that is still suspended after the drain, which
    // would otherwise show up as confusing failures later in the test.
    void start(const Json& stored = Json::object(), StartOptions options = {}) {
        loadSaveData(stored);
        bool ready = false;
        spawn(
            [this, options, &ready]() -> Task<void> {
                co_await game.init(options);
                ready = true;
            },
            nullptr);
        drain();
        ASSERT_TRUE(ready);
    }

    void drain() {
        // One turn is not enough where a resumed coroutine posts more work, as a chain of store
        // requests does. The fixed limit also ends the loop while the transport holds its answers
        // back.
        for (int turn = 0; turn < 10; ++turn) loop.runReady();
    }
    void activity(bool active) {
        transport.emit("activity-changed", active);
        drain();
    }
    // One frame of `deltaTime`, then whatever the frame started runs its course on the loop.
    void tick(double deltaTime = 1.0) {
        // `deltaTime` counts frames of 1/60 s, so 1.0 moves the clock by about 16.7 ms and 6.0 by
        // 100 ms. The clock moves first, so that the tickers see the time of the new frame.
        clock.advance(Millis(deltaTime * 1000 / 60));
        for (auto& ticker : frameClock.tickers) ticker(deltaTime);
        drain();
    }
    // `seconds` of frames of 100 ms (the largest tick), then the rest in one frame.
    void run(double seconds) {
        // The small addition keeps a product that lands just under a whole number from losing a
        // frame. For example, run(0.25) gives two frames of 100 ms and a rest of 0.05 s, passed on
        // as a tick of 3.0.
        const int whole = static_cast<int>(seconds * 10 + 1e-9);
        for (int i = 0; i < whole; ++i) tick(6.0);
        const double rest = seconds - whole / 10.0;
        if (rest > 1e-9) tick(rest * 60);
    }
    SaveData& record() { return saveData.getData(); }

    // The order of these members matters: each later one may be built from those above it, and the
    // game, declared last, is destroyed before anything it was given.
    ManualClock clock;
    FrontendLoop loop{clock};
    test::ScriptedTransport transport{loop};
    test::ScriptedStore store{transport};
    HostBridge host{transport};
    SaveDataManager saveData{host};
    test::ScriptedRandom random;
    test::FakeFrameClock frameClock;
    test::FakeParts parts;
    Game game{frameClock, host, saveData, random, parts};
};

TEST_F(GameTest, InitUsesTheStoredValuesAndListensBeforeTicking) {
    start({{"stamina", 57.35}, {"currency", 1234}, {"volume", 0.5}}, StartOptions{false});
    EXPECT_THAT(parts.log, Contains("sound.init off 0.5"));
    EXPECT_EQ(parts.status->shownBalance, 1234);
    EXPECT_EQ(parts.status->battery, 57);
    EXPECT_EQ(transport.requestsFor("event.listen").size(), 1u);
    EXPECT_EQ(frameClock.tickers.size(), 1u);
    EXPECT_EQ(game.state(), GameState::Idle);
    parts.sound->onVolumeChange(0.3);
    EXPECT_THAT(parts.log, Contains("room.updateVolume"));
}

// The first tick and take() clear away the start-up calls, so the exact list holds just the change
// of state. The second, equal activity message must leave the log empty.
TEST_F(GameTest, StateChangesReachTheDependentsInOrderOnlyWhenTheStateChanges) {
    start();
    tick();
    parts.take();
    activity(true);
    EXPECT_THAT(parts.take(),
                ElementsAre("character.setState ACTIVE", "background.setState ACTIVE", "rain.setState ACTIVE",
                            "powerLines.setState ACTIVE", "bokehLights.setState ACTIVE",
                            "sound.setState ACTIVE", "sceneButtons.setState ACTIVE"));
    activity(true);
    EXPECT_TRUE(parts.take().empty());
}

TEST_F(GameTest, TenSecondsOfStandingShowTheIdleSceneAndRepeatedFalseDoesNotRestartTheCountdown) {
    start();
    tick();
    run(6);
    activity(false);  // already standing: the countdown goes on
    run(3.8);
    EXPECT_EQ(game.state(), GameState::Idle);
    run(0.2);
    EXPECT_EQ(game.state(), GameState::IdleScene);
    activity(false);
    EXPECT_EQ(game.state(), GameState::IdleScene);
    activity(true);
    EXPECT_EQ(game.state(), GameState::Active);
}

// Walking adds up to 4 + 5.9 = 9.9 s, although 5 s of standing lie in between. The next 0.2 s
// crosses ten seconds and takes the pushed draw; a miss starts the timer again, which is why it
// ends below 0.2.
TEST_F(GameTest, EncounterClockCountsOnlyWalkingTime) {
    start();
    tick();
    activity(true);
    run(4);
    activity(false);
    run(5);
    activity(true);
    run(5.9);
    EXPECT_EQ(random.remaining(), 0u);
    random.push(0.9);  // no encounter this time
    run(0.2);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_LT(game.battleTimer(), 0.2);
}

// The draw is scaled to 0 to 100 and compared with running sums of 35, 63, 83 and 95, with the
// rest going to enemy 5. A draw exactly on a bound belongs to the lower enemy: 0.35 gives enemy 1,
// 0.3501 enemy 2.
TEST_F(GameTest, EnemyChoiceFollowsTheWeightsWithInclusiveUpperBounds) {
    start();
    const std::vector<std::pair<double, int>> cases = {{0.0, 1},  {0.35, 1}, {0.3501, 2}, {0.63, 2},
                                                       {0.83, 3}, {0.95, 4}, {0.9501, 5}, {0.9999, 5}};
    for (const auto& [draw, expected] : cases) {
        random.push(draw);
        EXPECT_EQ(game.selectRandomEnemy(), expected) << "draw " << draw;
    }
}

// Walks until the encounter draw succeeds with `enemyDraw`; the dialogue is then running.
class GameEncounterTest : public GameTest {
protected:
    // The draws are pushed at 9.9 s, just before the encounter check at ten seconds: 0.1 makes the
    // encounter happen and the second value picks the enemy. The walk lasts 10.1 s in all, a
    // figure the stamina checks below rely on.
    void walkIntoEncounter(double enemyDraw = 0.0) {
        tick();
        activity(true);
        run(9.9);
        random.push({0.1, enemyDraw});
        run(0.2);
    }
    // The battery runs out while the enemy of an encounter is still loading: the girl goes down.
    void emptyTheBatteryWhileTheEnemyLoads() {
        // With `holdSetup` the battle's set-up stays pending until the test opens it. Walking uses
        // one point in 108 s, so a single frame takes about 0.00015 points, more than the 0.0001
        // left.
        start();
        parts.battle->holdSetup = true;
        walkIntoEncounter();
        record().stamina = 0.0001;
        tick();
        ASSERT_TRUE(game.isStaminaDepleted());
    }
    // The dialogue has to end first, since that is what leads into the battle. A win takes the
    // jackpot draw and then the amount draw. The coin count is left unfinished, so the caller
    // decides when finishCount() lets the game leave the battle.
    void winBattle(double jackpotDraw, double amountDraw) {
        parts.dialogue->onEnd();
        random.push({jackpotDraw, amountDraw});
        parts.battle->onEnd(true);
        drain();
    }
};

// The walk costs 10.1 / 108, about 0.09 points, and the win one more, leaving about 48.9 of 50.
// Both values are written before the coin count runs, and the game stays in the battle scene until
// that count has finished.
TEST_F(GameEncounterTest, ADrawStartsTheDialogueThenTheBattleAndAWinPaysAndWritesBoth) {
    start({{"currency", 100}, {"stamina", 50}});
    walkIntoEncounter(0.5);  // r = 50: enemy 2
    EXPECT_EQ(game.state(), GameState::DialogueScene);
    EXPECT_THAT(parts.take(), Contains("dialogue.startDialogue 2 active"));
    parts.dialogue->onEnd();
    EXPECT_EQ(game.state(), GameState::BattleScene);
    random.push({0.5, 0.5});  // no jackpot; 20 + floor(0.5 * 31) = 35 coins
    parts.battle->onEnd(true);
    drain();
    EXPECT_NEAR(store.writes("stamina").back().get<double>(), 50 - 10.1 / 108 - 1, 0.01);
    EXPECT_EQ(store.writes("currency").back(), 135);
    EXPECT_EQ(parts.status->changes, std::vector<long long>{35});
    EXPECT_EQ(game.state(), GameState::BattleScene);
    parts.status->finishCount();
    EXPECT_THAT(parts.take(), Contains("battle.resetCharacter"));
    EXPECT_EQ(game.state(), GameState::Active);
    EXPECT_EQ(game.battleTimer(), 0);
}

// While the answers are held the settlement stays suspended, so no coins may be counted yet. The
// amount draw of 0.0 then gives the smallest prize of enemy 1, 10 coins.
TEST_F(GameEncounterTest, TheCoinCountWaitsForBothStoreWrites) {
    start({{"currency", 100}});
    walkIntoEncounter();
    parts.dialogue->onEnd();
    transport.hold();
    random.push({0.5, 0.0});
    parts.battle->onEnd(true);
    drain();
    EXPECT_TRUE(parts.status->changes.empty());
    transport.release();
    drain();
    EXPECT_EQ(parts.status->changes, std::vector<long long>{10});
}

// A loss takes a single draw, and 0.0 gives the smallest penalty of 5. With 3 coins the balance
// stops at 0 and the count shows the 3 really taken, not 5. A loss costs two points of stamina
// where a win costs one.
TEST_F(GameEncounterTest, ALossWithFewerCoinsThanThePenaltyEndsAtZero) {
    start({{"currency", 3}});
    walkIntoEncounter();  // enemy 1: penalty 5 to 15
    parts.dialogue->onEnd();
    random.push(0.0);
    parts.battle->onEnd(false);
    drain();
    EXPECT_EQ(record().currency, 0);
    EXPECT_EQ(parts.status->changes, std::vector<long long>{-3});
    EXPECT_NEAR(store.writes("stamina").back().get<double>(), 100 - 10.1 / 108 - 2, 0.01);
}

// The prize is added to the balance held at the settlement, so the result is 500 + 10. A balance
// remembered from the start would bring the spent 500 back and write 1010.
TEST_F(GameEncounterTest, APurchaseBeforeAWinIsKept) {
    start({{"currency", 1000}});
    tick();
    spawn([this]() -> Task<void> { co_await saveData.setCurrency(500); }, nullptr);  // the shop's purchase
    drain();
    walkIntoEncounter();
    winBattle(0.5, 0.0);  // enemy 1: 10 coins
    EXPECT_EQ(store.writes("currency").back(), 510);
}

// The girl ends up standing even though the last activity message said walking, and the encounter
// timer starts from zero again.
TEST_F(GameEncounterTest, AFailedSetupDropsTheEncounterToStanding) {
    start();
    parts.battle->holdSetup = true;
    walkIntoEncounter();
    parts.battle->setup.open(false);
    drain();
    EXPECT_EQ(game.state(), GameState::Idle);
    EXPECT_EQ(game.battleTimer(), 0);
}

// Here the set-up has succeeded, so the prepared battle has to be given up explicitly when the
// dialogue cannot start.
TEST_F(GameEncounterTest, AFailedDialogueStartAbandonsTheBattle) {
    start();
    parts.dialogue->failStart = true;
    walkIntoEncounter();
    EXPECT_EQ(game.state(), GameState::Idle);
    EXPECT_THAT(parts.take(), Contains("battle.abandonBattle"));
}

// The presses are dropped, not kept for later: once the enemy has loaded, the dialogue starts and
// the room is not entered.
TEST_F(GameEncounterTest, SceneButtonsDoNothingWhileTheEnemyLoads) {
    start();
    parts.battle->holdSetup = true;
    walkIntoEncounter();
    parts.sceneButtons->pressRoom();
    parts.sceneButtons->pressShop();
    EXPECT_EQ(game.state(), GameState::Active);
    parts.battle->setup.open();
    drain();
    EXPECT_EQ(game.state(), GameState::DialogueScene);
    EXPECT_THAT(parts.take(), Not(Contains("room.enter")));
}

// The log is emptied after the room opens, so the exact match shows that the late set-up causes
// nothing but the abandoned battle.
TEST_F(GameEncounterTest, AFallThatEndsInTheRoomWhileTheEnemyLoadsDropsTheEncounter) {
    emptyTheBatteryWhileTheEnemyLoads();
    parts.character->finishAnimation();
    ASSERT_EQ(game.state(), GameState::RoomScene);
    parts.take();
    parts.battle->setup.open();
    drain();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_THAT(parts.take(), ElementsAre("battle.abandonBattle"));
}

// A failed set-up leaves no battle to abandon, hence the empty log. The room charges 100 points in
// 900 s, so 9 s from an empty battery give one point; a drop to standing would have stopped that.
TEST_F(GameEncounterTest, AFailedSetUpAfterTheFallEndedInTheRoomKeepsTheRoomCharging) {
    emptyTheBatteryWhileTheEnemyLoads();
    parts.character->finishAnimation();
    ASSERT_EQ(game.state(), GameState::RoomScene);
    parts.take();
    parts.battle->setup.open(false);
    drain();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_EQ(game.battleTimer(), 0);
    EXPECT_THAT(parts.take(), ElementsAre());
    run(9);
    EXPECT_NEAR(record().stamina, 1, 0.01);  // still charging
}

// The battery runs out while the enemy loads and the girl is still going down when its set-up succeeds
// (true) or fails (false).
class GameEncounterDepletionTest : public GameEncounterTest, public ::testing::WithParamInterface<bool> {};

// Neither outcome may cut the fall short: the state stays active with the down animation playing,
// and the end of that animation opens the room. Entering the room is what clears the depleted
// flag.
TEST_P(GameEncounterDepletionTest, AFallStillPlayingWhenTheSetUpEndsGoesOnToTheRoom) {
    emptyTheBatteryWhileTheEnemyLoads();
    parts.battle->setup.open(GetParam());
    drain();
    EXPECT_EQ(game.state(), GameState::Active);
    EXPECT_TRUE(game.isStaminaDepleted());
    EXPECT_EQ(parts.character->animation, "down");
    activity(false);  // ignored while the battery is empty
    parts.character->finishAnimation();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_FALSE(game.isStaminaDepleted());
}

INSTANTIATE_TEST_SUITE_P(SetUpSucceedsOrFails, GameEncounterDepletionTest, ::testing::Bool());

// The message for standing leaves the dialogue alone and the one for walking advances it. During
// the battle the last message was standing, so the game returns to standing once the coins are
// counted.
TEST_F(GameEncounterTest, ActivityDuringTheDialogueAdvancesItAndDuringTheBattleIsOnlyRecorded) {
    start();
    walkIntoEncounter();
    parts.take();
    activity(false);
    activity(true);
    EXPECT_THAT(parts.take(), ElementsAre("dialogue.onActivity"));
    parts.dialogue->onEnd();
    activity(false);
    EXPECT_EQ(game.state(), GameState::BattleScene);
    winBattle(0.5, 0.0);
    parts.status->finishCount();
    EXPECT_EQ(game.state(), GameState::Idle);
}

// The win leaves 1.5 - 1 = 0.5 points, which the display rounds down to 0 although the battery is
// not yet empty. The five misses cover the encounter checks at 10, 20, 30, 40 and 50 s.
TEST_F(GameEncounterTest, ABattleLeavingHalfAPointWalksOnUntilTheDrainEmptiesTheBattery) {
    start();
    walkIntoEncounter();
    record().stamina = 1.5;
    winBattle(0.5, 0.0);
    parts.status->finishCount();
    EXPECT_EQ(game.state(), GameState::Active);
    EXPECT_FALSE(game.isStaminaDepleted());
    EXPECT_EQ(parts.status->battery, 0);
    random.push({0.9, 0.9, 0.9, 0.9, 0.9});  // the encounter draws of the next 54 s all miss
    run(53.5);
    EXPECT_FALSE(game.isStaminaDepleted());
    run(0.6);  // 0.5 points drain in 54 s
    EXPECT_TRUE(game.isStaminaDepleted());
    EXPECT_EQ(parts.character->animation, "down");
    parts.character->finishAnimation();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_FALSE(game.isStaminaDepleted());
}

// The walk leaves about 0.91 points and the win costs one, so the level ends at empty. The fall
// then plays with the state still at the battle scene, and the room follows when the animation
// ends.
TEST_F(GameEncounterTest, ABatteryEmptiedByTheSettlementGoesDownAfterTheCount) {
    start({{"stamina", 1.0}});
    walkIntoEncounter();
    winBattle(0.5, 0.0);
    parts.take();
    parts.status->finishCount();
    EXPECT_THAT(parts.take(), ElementsAre("battle.resetCharacter", "background.setState IDLE",
                                          "character.setState ACTIVE", "character.setAnimation down"));
    EXPECT_EQ(game.state(), GameState::BattleScene);
    parts.character->finishAnimation();
    EXPECT_EQ(game.state(), GameState::RoomScene);
}

// Leaving the room is refused below one point, with the low battery flashing instead. After 2.8 s
// the level is 0.7 + 0.31, just above one, and the second request goes through and writes it.
TEST_F(GameTest, AStoredLevelBelowOneOpensTheRoomOnTheFirstFrameAndNothingElseRuns) {
    start({{"stamina", 0.7}});
    tick();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_EQ(parts.background->updates, 0);
    EXPECT_EQ(parts.status->updates, 0);
    parts.room->onExit();
    drain();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_THAT(parts.take(), Contains("status.flashLowBattery"));
    run(2.8);  // 0.3 points take 2.7 s at 100 points per 900 s
    parts.room->onExit();
    drain();
    EXPECT_EQ(game.state(), GameState::Idle);
    EXPECT_NEAR(store.writes("stamina").back().get<double>(), 0.7 + 2.8 / 9, 0.01);
}

TEST_F(GameTest, ASecondExitRequestDuringTheWriteDoesNotLeaveARoomEnteredAgainMeanwhile) {
    start({{"stamina", 50}});
    tick();
    parts.sceneButtons->pressRoom();
    transport.hold();
    parts.room->onExit();
    drain();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    transport.release();  // the first write's answer is on its way
    // No drain may come between release and hold: the first answer must still be waiting when the
    // second exit is requested, so that both requests are made in the room.
    transport.hold();
    parts.room->onExit();
    drain();
    ASSERT_EQ(game.state(), GameState::Idle);
    parts.sceneButtons->pressRoom();
    transport.release();  // then the second one's
    drain();
    EXPECT_EQ(game.state(), GameState::RoomScene);
}

// The callback receives the new level, not an amount to add, so the caller does the sum and the
// cap at 100. The status display follows on the next frame.
TEST_F(GameTest, ThePowerCellAddsToTheChargedLevel) {
    start({{"stamina", 50}});
    tick();
    parts.sceneButtons->pressRoom();
    run(180);  // charging: +20
    EXPECT_NEAR(record().stamina, 70, 0.01);
    parts.room->onStaminaChange(std::min(100.0, record().stamina + 20));
    EXPECT_NEAR(record().stamina, 90, 0.01);
    tick();
    EXPECT_EQ(parts.status->battery, 90);
}

// Walks with an almost empty battery until it runs out: the girl is going down.
class GameDepletionTest : public GameTest {
protected:
    // The level is set after walking has begun, and one frame's drain of about 0.00015 points is
    // enough to empty it. The log is cleared so that the tests see just what follows the fall's
    // start.
    void walkUntilEmpty() {
        start({{"stamina", 50}});
        tick();
        activity(true);
        record().stamina = 0.0001;
        tick();
        ASSERT_TRUE(game.isStaminaDepleted());
        ASSERT_EQ(parts.character->animation, "down");
        parts.take();
    }
};

TEST_F(GameDepletionTest, RoomDuringTheFallEntersOnceAndTheFallsEndDoesNotEnterAgain) {
    walkUntilEmpty();
    activity(false);  // ignored while the battery is empty
    EXPECT_EQ(game.state(), GameState::Active);
    parts.sceneButtons->pressRoom();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    parts.character->finishAnimation();  // hidden in the room: frozen
    // Without this refill the exit would be refused, as the level would still be below one point.
    record().stamina = 50;
    parts.room->onExit();
    drain();
    parts.character->finishAnimation();  // walking replaced the fall
    const auto calls = parts.take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "room.enter"), 1);
    EXPECT_EQ(game.state(), GameState::Idle);
}

// Entering the shop does not forget the empty battery: on leaving, the game goes to the room
// instead of back to walking or standing.
TEST_F(GameDepletionTest, ShopDuringTheFallLeadsToTheRoomOnLeaving) {
    walkUntilEmpty();
    parts.sceneButtons->pressShop();
    EXPECT_EQ(game.state(), GameState::ShopScene);
    parts.character->finishAnimation();  // the shop replaced the fall: no room yet
    EXPECT_EQ(game.state(), GameState::ShopScene);
    parts.shop->onExit();
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_FALSE(game.isStaminaDepleted());
}

// After the shop opens, the overlay parts are raised above it and the shop's dialogue above them,
// so the order of the log matters. The last activity message says standing, and the idle timer at
// 0 means a full ten seconds must pass again.
TEST_F(GameTest, ShopFromTheIdleSceneReturnsToStandingWithAFreshCountdown) {
    start();
    tick();
    run(10.1);
    ASSERT_EQ(game.state(), GameState::IdleScene);
    parts.take();
    parts.sceneButtons->pressShop();
    EXPECT_EQ(game.state(), GameState::ShopScene);
    EXPECT_THAT(parts.take(),
                ElementsAre("character.setState SHOP_SCENE", "background.setState SHOP_SCENE",
                            "rain.setState SHOP_SCENE", "powerLines.setState SHOP_SCENE",
                            "bokehLights.setState SHOP_SCENE", "sound.setState SHOP_SCENE",
                            "sceneButtons.setState SHOP_SCENE", "shop.enter", "frame.bringToFront",
                            "soundButtons.bringToFront", "settings.bringToFront", "status.bringToFront",
                            "shop.bringDialogueToFront"));
    activity(true);
    activity(false);
    parts.shop->onExit();
    EXPECT_EQ(game.state(), GameState::Idle);
    EXPECT_EQ(game.idleTimer(), 0);
}

// The Tetris scene has no game state of its own: the state stays at the room throughout, and the
// walking message changes nothing but the recorded activity.
TEST_F(GameTest, TheTetrisSceneRunsOverTheRoomAndActivityIsOnlyRecorded) {
    start();
    tick();
    parts.sceneButtons->pressRoom();
    parts.room->onTetrisStart();
    EXPECT_TRUE(parts.tetris->active);
    tick();
    EXPECT_EQ(parts.tetris->updates, 1);
    activity(true);
    EXPECT_EQ(game.state(), GameState::RoomScene);
    parts.tetris->onExit();
    EXPECT_FALSE(parts.tetris->active);
    EXPECT_EQ(game.state(), GameState::RoomScene);
    EXPECT_TRUE(game.isUserActive());
}

// The exit buttons of the room and the shop are switched along with the rest even though neither
// scene is open, so a scene entered later is already in step.
TEST_F(GameTest, HidingTheUIHidesTheOverlayButKeepsTheSettingsIconPressableUntilShownAgain) {
    start();
    tick();
    parts.take();
    ASSERT_TRUE(parts.settings->hideUI);
    parts.settings->hideUI(true);
    EXPECT_THAT(parts.take(), ElementsAre("status.setVisible false", "soundButtons.setVisible false",
                                          "frame.setVisible false", "sceneButtons.setVisible false",
                                          "settings.setIconVisible false", "room.setExitButtonVisible false",
                                          "shop.setExitButtonVisible false"));
    parts.settings->hideUI(false);
    EXPECT_THAT(parts.take(),
                ElementsAre("status.setVisible true", "soundButtons.setVisible true", "frame.setVisible true",
                            "sceneButtons.setVisible true", "settings.setIconVisible true",
                            "room.setExitButtonVisible true", "shop.setExitButtonVisible true"));
}

}  // namespace
}  // namespace velmor
