/*
 * Plays visits to a RoomScene from the outside and checks what can be observed: frames, drops,
 * item pictures, press results, store writes and sounds. A test first calls start, which loads the
 * save data and initialises sound and room, and then enter; presses go through the router and are
 * drained so that the work they set off can finish. The status double, the store and the audio
 * engine record what reaches them, while the room's callbacks fill counters in the fixture. Time
 * is passed by hand to room.update in units of 1/60 second, so 6.0 stands for 100 ms.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/PointerRouter.hpp"
#include "frontend/scenes/room/RoomScene.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/support/ScriptedStore.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Must stay above the two paths below: constants in one source file are initialised in the order
// of their definitions, and both are built from this one.
const std::filesystem::path ASSETS = std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";
const std::string RAIN_ROOM = (ASSETS / "sound" / "rain_room.mp3").string();
const std::string COINS = (ASSETS / "sound" / "get_coins.mp3").string();

// Keeps the battery levels and drops everything else. animateCurrencyChange does not run its
// callback, so code that waits for that callback would not go on with this double.
class RecordingStatus final : public StatusDisplay {
public:
    void init() override {}
    void setCurrency(long long) override {}
    void setBattery(int level) override { batteries.push_back(level); }
    void setCharging(bool) override {}
    void flashLowBattery() override {}
    void animateCurrencyChange(long long, Callback) override {}
    void update(double) override {}
    void bringToFront() override {}
    void setVisible(bool) override {}
    std::vector<int> batteries;
};

// The room over the real pictures, a scripted store and a recording audio engine, pressed through the
// pointer router as the window would.
class RoomSceneTest : public ::testing::Test {
protected:
    // Prepares a visit but does not enter. The stored values have to be in place before
    // saveData.init reads them, and the sound and save data are handed to the room before
    // room.init runs.
    void start(const Json& stored, bool soundOn = true) {
        store.values = stored;
        spawn([this]() -> Task<void> { co_await saveData.init(); }, nullptr);
        // Lets the load finish, since the tests read and change the record right after start.
        drain();
        sound.setState(GameState::RoomScene);
        test::runToEnd(sound.init(soundOn, 0.5));
        room.setSoundManager(sound);
        room.setSaveDataManager(saveData);
        test::runToEnd(room.init());
        room.setUIStatus(status);
        room.setOnStaminaChange([this](double level) { reported.push_back(level); });
        room.setOnTetrisStart([this] { ++tetrisStarts; });
    }
    // The callback just counts. The room stays entered until a test calls room.exit itself.
    void enter() {
        room.enter([this] { ++exitRequests; });
    }
    // Work queued in one turn can be picked up in a later one, hence several. The number is fixed
    // instead of waiting for completion, so a drain also returns while transport.hold() keeps
    // replies back.
    void drain() {
        for (int turn = 0; turn < 10; ++turn) loop.runReady();
    }
    gfx::PressResult press(double x, double y) {
        // The router's verdict is taken before draining; the result says who took the press, not
        // how the work it started ended.
        const auto result = router.press({x, y}, true);
        drain();
        return result;
    }
    std::vector<std::string> itemsShown() const {
        std::vector<std::string> ids;
        for (const ItemDef* item : room.items().shown()) ids.emplace_back(item->id);
        return ids;
    }
    // Tells the radio from the room's rain by folder: radio tracks have /radio/ in their path,
    // while the rain lies directly in the sound folder.
    std::vector<std::string> radioPlayers() const {
        std::vector<std::string> paths;
        for (const std::string& path : engine.playing()) {
            if (path.find("/radio/") != std::string::npos) paths.push_back(path);
        }
        return paths;
    }
    // Counts the plays recorded so far, including finished ones, whereas radioPlayers looks at
    // what is playing now.
    int playsOf(const std::string& path) const {
        int count = 0;
        for (const auto& play : engine.plays()) count += play.path == path ? 1 : 0;
        return count;
    }

    // The order of these members matters. Each object is built from ones declared above it and
    // destroyed before them, so the room goes before the stage, caches and random source it was
    // given.
    ManualClock clock;
    FrontendLoop loop{clock};
    test::ScriptedTransport transport{loop};
    test::ScriptedStore store{transport};
    HostBridge host{transport};
    SaveDataManager saveData{host};
    RecordingAudioEngine engine;
    SoundManager sound{engine, ASSETS};
    // A fixed seed gives the same drops in each run, which the rain test relies on to find one
    // near the top.
    test::SeededRandom random{11};
    gfx::TextureCache textures{ASSETS};
    gfx::Fonts fonts{ASSETS / "fonts" / "PressStart2P.woff2"};
    gfx::Container stage;
    gfx::PointerRouter router{stage};
    RecordingStatus status;
    RoomScene room{stage, textures, fonts, ASSETS, random};
    std::vector<double> reported;
    int tetrisStarts = 0;
    int exitRequests = 0;
};

// One of each item bought once, plus three power cells. No stamina is stored, so tests using this
// start from the record's default level.
const Json EVERYTHING = {
    {"purchasedItems", {"radio", "pc", "doll", "figure", "skateboard"}},
    {"itemQuantities", {{"power_cell", 3}}},
};

TEST_F(RoomSceneTest, HiddenUntilEnteredThenOnTopFromFrameZeroAndHiddenAgainOnExit) {
    start(EVERYTHING);
    // Added after the room, so it would lie on top if entering did not bring the room to the
    // front.
    const gfx::Node& later = stage.add<gfx::Container>();
    EXPECT_FALSE(room.container().visible());
    EXPECT_FALSE(room.isActive());
    // One full second, enough for several frames if the room were active.
    room.update(60);  // inactive: nothing moves
    EXPECT_EQ(room.currentFrame(), 0);

    enter();
    EXPECT_TRUE(room.isActive());
    EXPECT_TRUE(room.container().visible());
    EXPECT_EQ(&stage.childAt(stage.childCount() - 1), &room.container());
    EXPECT_NE(&stage.childAt(stage.childCount() - 1), &later);

    // 25 updates are about 417 ms and a frame lasts 10 updates, so two frames have passed.
    // Stopping midway between 20 and 30 keeps rounding out of the result.
    for (int i = 0; i < 25; ++i) room.update(1.0);
    EXPECT_EQ(room.currentFrame(), 2);
    room.exit();
    EXPECT_FALSE(room.isActive());
    EXPECT_FALSE(room.container().visible());
    enter();
    // Read without an update in between, so it is the entry itself that goes back to frame 0.
    EXPECT_EQ(room.currentFrame(), 0);
}

TEST_F(RoomSceneTest, TheRoomCyclesItsThirtySevenFramesInAboutSixSeconds) {
    start(Json::object());
    enter();
    // At 60 frames per second the picture comes back to frame 0 after 37 frames of 1/6 s each.
    int updates = 0;
    int previous = 0;
    // Frame 0 is still showing during the first updates, so it can end the loop only from the
    // tenth on. The limit of 1000 turns a stuck picture into a failure instead of a hang.
    do {
        room.update(1.0);
        ++updates;
        // Adding FRAME_COUNT before the remainder makes the wrap count as one step: from 36 to 0
        // gives (0 - 36 + 37) % 37 = 1. A skipped frame would give 2 or more.
        const int advanced =
            (room.currentFrame() - previous + RoomScene::FRAME_COUNT) % RoomScene::FRAME_COUNT;
        ASSERT_LE(advanced, 1);
        previous = room.currentFrame();
    } while ((room.currentFrame() != 0 || updates < 10) && updates < 1000);
    // 37 frames of 10 updates are 370 updates, or 6.17 seconds. The tolerance of 0.05 allows three
    // updates either way.
    EXPECT_NEAR(updates / 60.0, 37.0 / 6, 0.05);

    // Slow frames of 100 ms: 400 ms make two room frames.
    room.exit();
    enter();
    // 400 ms divided by 166.7 ms is 2.4, so two frames. A picture that stepped once per update
    // would be at 4.
    for (int i = 0; i < 4; ++i) room.update(6.0);
    EXPECT_EQ(room.currentFrame(), 2);
}

TEST_F(RoomSceneTest, ThirtyDropsFallBehindTheWindowAndKeepTheirPlacesBetweenVisits) {
    start(Json::object());
    ASSERT_EQ(room.rain().drops().size(), 30u);
    for (const auto& drop : room.rain().drops()) {
        EXPECT_GE(drop.length, 8);
        EXPECT_LT(drop.length, 14);
        EXPECT_GE(drop.speed, 300);
        EXPECT_LT(drop.speed, 450);
    }
    enter();
    // The test needs drops() to give a view of the live drops. If this were a separate list,
    // falling would stand still and the while loop below would not end.
    const auto drops = room.rain().drops();
    // Needs a drop above y = 100 to exist. At less than 450 per second it moves less than 45 in
    // the first update, so it is still well short of the bottom when its distance is checked.
    const auto& falling =
        *std::find_if(drops.begin(), drops.end(), [](const auto& drop) { return drop.y < 100; });
    const double y = falling.y;
    room.update(6.0);
    EXPECT_NEAR(falling.y, y + falling.speed * 0.1, 1e-9);

    // Once past the bottom, a drop starts again just above the top with its own length and speed.
    const double length = falling.length;
    const double speed = falling.speed;
    while (falling.y >= 0) room.update(6.0);
    // Falling increases y, so the loop above can stop only when the drop has restarted. The exact
    // comparison shows that the distance overshot at the bottom is not carried over.
    EXPECT_EQ(falling.y, -length);
    EXPECT_EQ(falling.length, length);
    EXPECT_EQ(falling.speed, speed);

    // Drops stand still outside and keep their places for the next visit.
    room.exit();
    const double left = falling.y;
    room.update(6.0);
    enter();
    EXPECT_EQ(falling.y, left);
}

TEST_F(RoomSceneTest, EveryEntryShowsWhatTheSaveDataOwnsOncePerItemSortedByDepth) {
    // Here shown is the expected order from back to front, not the order of purchase.
    struct Case {
        const char* what;
        std::vector<std::string> purchased;
        std::map<std::string, int> quantities;
        std::vector<std::string> shown;
    };
    // A one-off item needs its id among the purchases, and a stackable one needs a count above
    // zero; neither list stands in for the other. So power_cell among the purchases and a count of
    // 2 for the radio show nothing, and lamp, an id the room does not show, is passed over. The
    // first case is bought with the figure before the skateboard but shown the other way round, by
    // depth.
    const std::vector<Case> cases = {
        {"everything",
         {"radio", "pc", "doll", "figure", "skateboard"},
         {{"power_cell", 3}},
         {"radio", "pc", "doll", "skateboard", "figure", "power_cell"}},
        {"nothing", {}, {}, {}},
        {"stray and repeated ids, a stackable id among the bought ones",
         {"lamp", "doll", "doll", "power_cell", "radio"},
         {},
         {"radio", "doll"}},
        {"counts of zero or below, and a count for an item bought once",
         {"pc"},
         {{"power_cell", 0}, {"radio", 2}, {"lamp", 4}},
         {"pc"}},
        {"one power cell among many bought", {}, {{"power_cell", 7}}, {"power_cell"}},
    };
    start(Json::object());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the record in memory without a store write; the room has to pick it up at the
        // next entry.
        saveData.getData().purchasedItems = c.purchased;
        saveData.getData().itemQuantities = c.quantities;
        enter();
        EXPECT_EQ(itemsShown(), c.shown);
        // Would be too high if pictures from the previous case's visit were left in the layer.
        EXPECT_EQ(room.items().layer().childCount(), c.shown.size());
        room.exit();
    }
}

TEST_F(RoomSceneTest, EachItemFillsItsDisplayRectangleAndTheItemOnTopTakesThePress) {
    start(EVERYTHING);
    enter();
    // Pressed in the middle of its own rectangle, where nothing lies over it.
    EXPECT_EQ(press(22 + 10, 89 + 19), gfx::PressResult::Taken);  // PC
    EXPECT_EQ(tetrisStarts, 1);
    for (const auto& [x, y] : {std::pair{185 + 12, 115 + 15}, std::pair{49 + 26, 168 + 8}}) {
        EXPECT_EQ(press(x, y), gfx::PressResult::Taken);  // the doll and the skateboard do nothing
    }
    // The last press was on the skateboard: the hand appears over items even when pressing them
    // has no effect.
    EXPECT_EQ(router.cursor(), gfx::Cursor::Hand);
    // The figure lies over the PC's right edge: the press there is the figure's.
    EXPECT_EQ(press(58, 100), gfx::PressResult::Taken);
    // Still 1, which shows that the press did not also reach the PC underneath.
    EXPECT_EQ(tetrisStarts, 1);
    // The power cell lies over the radio and the figure: it takes the press and charges.
    EXPECT_EQ(press(76, 120), gfx::PressResult::Taken);
    // The cap of 100 is reached from the default level. Two of the three cells remain, so the
    // picture stays for the presses that follow.
    EXPECT_THAT(reported, ElementsAre(100));
    EXPECT_THAT(radioPlayers(), IsEmpty());
    // Transparent corners of a picture still belong to it.
    EXPECT_EQ(press(77, 99), gfx::PressResult::Taken);
    EXPECT_EQ(radioPlayers().size(), 1u);

    // Anywhere else the window follows the mouse.
    for (const auto& [x, y] : {std::pair{120, 60}, std::pair{230, 10}, std::pair{7, 29}}) {
        EXPECT_EQ(press(x, y), gfx::PressResult::DragWanted);
    }
}

TEST_F(RoomSceneTest, APowerCellGivesTwentyPointsUpToAHundredAndIsUsedUpEvenWhenFull) {
    start({{"itemQuantities", {{"power_cell", 10}}}});
    enter();
    struct Case {
        double level;
        double after;
    };
    int count = 10;
    // From 95.5 the sum is 115.5 and is cut to 100; from 0.5 it is 20.5, which is kept in full but
    // shown as 20. At 100 a cell is spent for no gain.
    for (const Case c : {Case{100, 100}, Case{0, 20}, Case{95.5, 100}, Case{0.5, 20.5}}) {
        SCOPED_TRACE(c.level);
        // Set in the record only, so the stamina write checked below must come from using the
        // cell.
        saveData.getData().stamina = c.level;
        reported.clear();
        press(70, 120);
        --count;
        // Reported to the director and shown as a whole number at once, stored, one cell fewer.
        EXPECT_THAT(reported, ElementsAre(c.after));
        EXPECT_EQ(status.batteries.back(), static_cast<int>(std::floor(c.after)));
        EXPECT_EQ(saveData.getData().stamina, c.after);
        EXPECT_EQ(store.writes("stamina").back(), c.after);
        EXPECT_EQ(saveData.getItemQuantity("power_cell"), count);
        EXPECT_EQ(store.writes("itemQuantities").back(), Json({{"power_cell", count}}));
    }
}

// The director charges the record's level every frame without storing it; the cell adds to that.
TEST_F(RoomSceneTest, APowerCellAddsToTheLevelChargedSoFarNotToTheStoredOne) {
    start({{"stamina", 50}, {"itemQuantities", {{"power_cell", 1}}}});
    enter();
    // 180 seconds at 100 points per 900 seconds add 20, giving 70, and the cell brings it to 90.
    // Starting from the stored 50 would end at 70.
    saveData.getData().stamina += 180 * 100.0 / 900;  // three minutes of charging
    press(70, 120);
    EXPECT_THAT(reported, ElementsAre(90));
    // A single write, made by the cell; the charging before it left no trace in the store.
    EXPECT_THAT(store.writes("stamina"), ElementsAre(90));
}

TEST_F(RoomSceneTest, TheLastCellsPictureGoesAtOnceAndComesBackOnTheNextEntryAfterABuy) {
    start({{"purchasedItems", {"radio", "figure"}}, {"itemQuantities", {{"power_cell", 1}}}});
    enter();
    press(70, 120);
    EXPECT_THAT(itemsShown(), ElementsAre("radio", "figure"));
    // The press now reaches the radio beneath.
    press(78, 122);
    // The same area gave the press to the cell a moment ago, so its picture must be gone from hit
    // testing as well as from the list.
    EXPECT_EQ(radioPlayers().size(), 1u);
    EXPECT_EQ(saveData.getItemQuantity("power_cell"), 0);

    room.exit();
    // Goes through the save data while the room is closed, so the picture can return only by the
    // next entry reading the new count.
    spawn(saveData.addItemQuantity("power_cell", 1), nullptr);
    drain();
    enter();
    EXPECT_THAT(itemsShown(), ElementsAre("radio", "figure", "power_cell"));
}

TEST_F(RoomSceneTest, PressesDuringASlowStoreWriteUseOneCell) {
    start({{"stamina", 10}, {"itemQuantities", {{"power_cell", 5}}}});
    enter();
    // Replies are now held back, so the first use is still unfinished when the second and third
    // presses arrive.
    transport.hold();
    press(70, 120);
    press(70, 120);
    press(70, 120);
    // 10 + 20, reported once and before the store has answered.
    EXPECT_THAT(reported, ElementsAre(30));
    // Released and drained twice so that a write sent only after the first reply is let through
    // too.
    transport.release();
    drain();
    transport.release();
    drain();
    EXPECT_EQ(saveData.getItemQuantity("power_cell"), 4);
    EXPECT_EQ(saveData.getData().stamina, 30);
    EXPECT_EQ(playsOf(COINS), 1);

    // Once the use is over, the next press takes the next cell.
    press(70, 120);
    EXPECT_EQ(saveData.getItemQuantity("power_cell"), 3);
    EXPECT_THAT(reported, ElementsAre(30, 50));
}

TEST_F(RoomSceneTest, AFailedStoreWriteStillFinishesTheUse) {
    start({{"stamina", 10}, {"itemQuantities", {{"power_cell", 1}}}});
    // Refuses each write, whatever its key.
    transport.on("store.set", [](const Json&) { return bridge::Reply::failure("disk full"); });
    enter();
    press(70, 120);
    EXPECT_THAT(reported, ElementsAre(30));
    // The record is not rolled back: the cell stays spent and its picture goes, though the store
    // accepted nothing.
    EXPECT_EQ(saveData.getItemQuantity("power_cell"), 0);
    EXPECT_THAT(itemsShown(), IsEmpty());
}

TEST_F(RoomSceneTest, TheCoinSoundPlaysOnceAtTheVolumeOnlyWithSoundOn) {
    start({{"itemQuantities", {{"power_cell", 2}}}});
    enter();
    press(70, 120);
    ASSERT_EQ(playsOf(COINS), 1);
    EXPECT_EQ(engine.plays().back().volume, 0.5);
    EXPECT_FALSE(engine.plays().back().loop);
    sound.toggleSound();
    press(70, 120);
    EXPECT_EQ(playsOf(COINS), 1);
    // Both cells are gone, so turning the sound off silences the use without preventing it.
    EXPECT_EQ(saveData.getItemQuantity("power_cell"), 0);
}

TEST_F(RoomSceneTest, TheRoomRainLoopsThroughItsOwnStageWhileInsideWithSoundOnAtEntry) {
    start(EVERYTHING);
    enter();
    EXPECT_THAT(engine.playing(), ElementsAre(RAIN_ROOM));
    const auto rainPlay = engine.plays().back();  // a copy: the radio's play below adds to the list
    EXPECT_TRUE(rainPlay.loop);
    // Checked with ASSERT because the next line dereferences it. The rain's loudness is read from
    // this gain stage, which can change while the loop runs.
    ASSERT_TRUE(rainPlay.gain);
    EXPECT_EQ(engine.gain(*rainPlay.gain), 0.5);

    // Volume changes reach the rain and the playing radio at once.
    press(80, 102);  // the radio
    sound.setVolume(0.3);
    // Called after setVolume, so that the new volume is what gets passed to the stages already
    // playing.
    room.updateVolume();
    EXPECT_EQ(engine.gain(*rainPlay.gain), 0.3);
    EXPECT_EQ(engine.gain(*engine.plays().back().gain), 0.3);

    // Sound turned off inside changes nothing until the room is left.
    sound.toggleSound();
    // The rain and the radio, both started before the sound was turned off.
    EXPECT_EQ(engine.playing().size(), 2u);
    room.exit();
    EXPECT_THAT(engine.playing(), IsEmpty());
    enter();
    EXPECT_THAT(engine.playing(), IsEmpty());
    // Turned on again inside: nothing starts before the next entry.
    sound.toggleSound();
    EXPECT_THAT(engine.playing(), IsEmpty());
    room.exit();
    enter();
    EXPECT_THAT(engine.playing(), ElementsAre(RAIN_ROOM));
}

TEST_F(RoomSceneTest, LeavingSilencesTheRadioAndTheNextVisitStartsWithItOff) {
    start(EVERYTHING);
    enter();
    press(80, 102);
    EXPECT_EQ(radioPlayers().size(), 1u);
    room.exit();
    EXPECT_THAT(radioPlayers(), IsEmpty());
    enter();
    // Both states are checked, so a radio still on its way to playing would not pass as off.
    EXPECT_FALSE(room.radio().isStarting());
    EXPECT_FALSE(room.radio().isPlaying());
}

TEST_F(RoomSceneTest, TheExitButtonAsksToLeaveEveryTimeAndCanBeHidden) {
    start(Json::object());
    enter();
    EXPECT_EQ(press(8 + 25, 30 + 9), gfx::PressResult::Taken);
    EXPECT_EQ(press(8 + 25, 30 + 9), gfx::PressResult::Taken);
    EXPECT_EQ(exitRequests, 2);
    EXPECT_TRUE(room.isActive());  // leaving is the director's decision

    room.setExitButtonVisible(false);
    // A hidden button does not take the press, which then falls through to dragging the window.
    EXPECT_EQ(press(8 + 25, 30 + 9), gfx::PressResult::DragWanted);
    room.setExitButtonVisible(true);
    EXPECT_EQ(press(8 + 25, 30 + 9), gfx::PressResult::Taken);
    EXPECT_EQ(exitRequests, 3);
}

TEST_F(RoomSceneTest, TheAnimationsPixelsAreKeptOnlyWhileTheRoomIsShown) {
    // Taken before start, and used on the assumption that the cache gives the room this same
    // texture for the same path. Then resident() tells about the pixels the room draws from.
    const gfx::Texture& strip = textures.load("room/main.png");
    start(Json::object());
    EXPECT_FALSE(strip.resident());
    enter();
    EXPECT_TRUE(strip.resident());
    // 300 ms, enough to change the frame once, so the pixels are seen to survive a frame change.
    for (int i = 0; i < 3; ++i) room.update(6.0);
    EXPECT_TRUE(strip.resident());
    room.exit();
    EXPECT_FALSE(strip.resident());
}

TEST_F(RoomSceneTest, WithoutItsPicturesTheRoomCannotBeBuiltButAMissingItemPictureIsLeftOut) {
    // Declared before the cache and the room that use it, so the folder outlives both.
    test::TempFolder folder;
    gfx::TextureCache partial{folder.path()};
    RoomScene lacking{stage, partial, fonts, folder.path(), random};
    // The folder is still empty here, so the room's own pictures are missing, which is an error
    // and not something to leave out.
    EXPECT_THROW(test::runToEnd(lacking.init()), gfx::PictureError);

    std::filesystem::create_directory(folder.path() / "items");
    std::filesystem::create_directory_symlink(ASSETS / "room", folder.path() / "room");
    // pc.png is the one omitted, though EVERYTHING includes the PC among the purchases.
    for (const char* item : {"radio.png", "doll.png", "figure.png", "skateboard.png", "power_cell.png"}) {
        std::filesystem::create_symlink(ASSETS / "items" / item, folder.path() / "items" / item);
    }
    start(EVERYTHING);
    // The same object is initialised again after its failed attempt, so a failure must leave it
    // able to retry.
    test::runToEnd(lacking.init());
    lacking.setSaveDataManager(saveData);
    // No sound manager was given to this room, so entering has to work without one.
    lacking.enter([] {});
    std::vector<std::string> shown;
    for (const ItemDef* item : lacking.items().shown()) shown.emplace_back(item->id);
    EXPECT_THAT(shown, ElementsAre("radio", "doll", "skateboard", "figure", "power_cell"));
}

}  // namespace
}  // namespace velmor
