/*
 * Feeds UIStatus hand-made frame times instead of a clock and reads back the text, colour and
 * visibility of its coins and battery. The coin count, the charging bars and the low-battery blink
 * all advance through run(), so each expectation follows from the time fed so far. UIStatusTest
 * attaches no sound manager; UIStatusSoundTest adds one over a recording engine to see which sound
 * a change starts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/ui/UIStatus.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"

namespace velmor::test {
namespace {

const std::filesystem::path ASSETS = "/assets";
const std::string GAIN = "/assets/sound/get_coins.mp3";
const std::string LOSS = "/assets/sound/lose_coins.mp3";
// A frame at 64 fps: its seconds and its coins counted are exact in binary.
constexpr double FRAME64 = 15.625;

class UIStatusTest : public ::testing::Test {
protected:
    UIStatusTest() { status.init(); }

    std::string coins() const { return status.currencyText().text(); }
    std::string battery() const { return status.batteryText().text(); }
    std::uint32_t batteryColour() const { return status.batteryText().style().color; }
    bool batteryShown() const { return status.batteryText().visible(); }
    // Frames of `milliseconds` each.
    void run(int frames, double milliseconds) {
        // update() takes time in sixtieths of a second: 1000 / 60 ms gives 1, and FRAME64 gives
        // 15.625 * 60 / 1000 = 0.9375.
        for (int frame = 0; frame < frames; ++frame) status.update(milliseconds * 60 / 1000);
    }

    gfx::Fonts fonts{std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "fonts" / "PressStart2P.woff2"};
    gfx::Container stage;
    UIStatus status{stage, fonts, ASSETS};
};

TEST_F(UIStatusTest, StartsWithNoCoinsAndAFullGreenBatteryAtTheTopLeft) {
    EXPECT_EQ(coins(), "[\u00A5$] 0");
    EXPECT_EQ(status.currencyText().style().color, 0xFF0000u);
    EXPECT_EQ(battery(), "[||||]100%");
    EXPECT_EQ(batteryColour(), 0x00FF00u);
    EXPECT_EQ(&stage.childAt(0), &status.container());
    EXPECT_EQ(status.container().x(), 8);
    EXPECT_EQ(status.container().y(), 6);
    EXPECT_EQ(status.batteryText().y(), 12);
    EXPECT_EQ(status.currencyText().style().size, 8);
    EXPECT_EQ(status.currencyText().style().family, gfx::FontFamily::Pixel);
}

TEST_F(UIStatusTest, SetCurrencyShowsTheGroupedBalanceAtOnce) {
    status.setCurrency(1234567);
    EXPECT_EQ(coins(), "[\u00A5$] 1,234,567");
    EXPECT_FALSE(status.isCounting());
}

TEST_F(UIStatusTest, CountsAtFiveHundredCoinsASecondToTheNewBalance) {
    status.setCurrency(999);
    status.animateCurrencyChange(2, {});
    run(1, 1);  // 0.5 coin: not yet
    EXPECT_EQ(coins(), "[\u00A5$] 999");
    // Time for 8.5 coins has now passed for a change of 2, so the count must stop at its target
    // and not run past it.
    run(1, 16);  // 8 coins a frame: settled
    EXPECT_EQ(coins(), "[\u00A5$] 1,001");
    EXPECT_EQ(status.currency(), 1001);
    EXPECT_FALSE(status.isCounting());

    status.animateCurrencyChange(-1001, {});
    // Each frame counts 500 / 64 = 7.8125 coins, so 64 of them take 500 off the 1001.
    run(64, FRAME64);  // 1 s: 500 coins
    EXPECT_EQ(coins(), "[\u00A5$] 501");
    // 64 more frames would leave 1 coin; the 65th passes the end and is held at 0.
    run(65, FRAME64);
    EXPECT_EQ(coins(), "[\u00A5$] 0");
}

TEST_F(UIStatusTest, AChangeDuringACountAddsToItsEnd) {
    status.setCurrency(1000);
    status.animateCurrencyChange(-300, {});
    // 1000 - 101.5625 = 898.4375, shown as 898 because the fraction is dropped.
    run(13, FRAME64);  // 0.203 s: 101.5625 coins counted
    EXPECT_EQ(coins(), "[\u00A5$] 898");
    // Both changes are now owed, so the target is 1000 - 300 - 300 = 400. The shown number jumps
    // back up from 898, and 1 ms later 999.5 shows as 999.
    status.animateCurrencyChange(-300, {});
    run(1, 1);  // the second count starts again from the settled 1000
    EXPECT_EQ(coins(), "[\u00A5$] 999");
    run(128, FRAME64);
    EXPECT_EQ(coins(), "[\u00A5$] 400");
    EXPECT_EQ(status.currency(), 400);
}

TEST_F(UIStatusTest, TheCompletionCallbackIsCalledOnceAndMayStartTheNextCount) {
    int firstCalls = 0;
    int secondCalls = 0;
    // The callback starts a new count while the old one is ending. The new count and its own
    // callback must survive that ending, and the first callback must not run again.
    status.animateCurrencyChange(0, [&] {
        ++firstCalls;
        status.animateCurrencyChange(10, [&] { ++secondCalls; });
    });
    run(1, 16);  // a change of 0 settles on the next frame
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(status.isCounting());
    run(5, 16);
    EXPECT_EQ(coins(), "[\u00A5$] 10");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(UIStatusTest, BarsAndColourFollowTheClampedLevel) {
    struct Row {
        int level;
        const char* line;
        std::uint32_t colour;
    };
    // Bars are level / 25 + 1 in whole numbers, at most 4, and none at 0: 24 gives 1, 25 gives 2,
    // and 100 would give 5 but stays at 4. The colour is red below 25, yellow below 50 and green
    // from there. The last two rows show that the printed percentage is clamped too.
    const std::array<Row, 11> table{{
        {0, "[    ]0%", 0xFF0000},
        {1, "[|   ]1%", 0xFF0000},
        {24, "[|   ]24%", 0xFF0000},
        {25, "[||  ]25%", 0xFFFF00},
        {49, "[||  ]49%", 0xFFFF00},
        {50, "[||| ]50%", 0x00FF00},
        {74, "[||| ]74%", 0x00FF00},
        {75, "[||||]75%", 0x00FF00},
        {100, "[||||]100%", 0x00FF00},
        {150, "[||||]100%", 0x00FF00},
        {-3, "[    ]0%", 0xFF0000},
    }};
    for (const Row& row : table) {
        status.setBattery(row.level);
        EXPECT_EQ(battery(), row.line) << row.level;
        EXPECT_EQ(batteryColour(), row.colour) << row.level;
    }
}

TEST_F(UIStatusTest, ChargingCyclesTheBarsEvery300MillisecondsWhateverTheLevel) {
    status.setBattery(80);
    status.setCharging(true);
    EXPECT_EQ(battery(), "[||||]80%");  // unchanged until the next level or step
    // The next setBattery() draws the first step of the cycle, one bar, while the text keeps the
    // real level.
    status.setBattery(80);
    EXPECT_EQ(battery(), "[|   ]80%");
    const std::array<const char*, 5> steps{"[||  ]80%", "[||| ]80%", "[||||]80%", "[|   ]80%", "[||  ]80%"};
    for (const char* step : steps) {
        run(17, 1000.0 / 60);  // 283 ms: not yet
        run(1, 1000.0 / 60);   // 300 ms
        EXPECT_EQ(battery(), step);
        EXPECT_EQ(batteryColour(), 0x00FF00u);
    }
    // Switching off redraws at once, unlike switching on: 80 / 25 + 1 = 4 bars. The 500 ms after
    // it would hold a step if the cycle still ran.
    status.setCharging(false);
    EXPECT_EQ(battery(), "[||||]80%");
    run(30, 1000.0 / 60);
    EXPECT_EQ(battery(), "[||||]80%");
}

TEST_F(UIStatusTest, TheLowBatteryBlinkHidesThreeTimesAndEndsShown) {
    status.flashLowBattery();
    const std::array<bool, 6> shownAfterEachStep{false, true, false, true, false, true};
    for (bool shown : shownAfterEachStep) {
        // Two uneven frames make up a step, so elapsed time must add up across calls to update().
        run(1, 60);
        run(1, 40);  // 100 ms a step
        EXPECT_EQ(batteryShown(), shown);
    }
    run(10, 100);
    EXPECT_TRUE(batteryShown());

    // Flashing again mid-way starts the six steps over.
    status.flashLowBattery();
    run(3, 100);
    EXPECT_FALSE(batteryShown());
    status.flashLowBattery();
    // The fifth step after a restart is a hidden one. Had the old blink simply gone on, its three
    // remaining steps would have ended shown.
    run(5, 100);
    EXPECT_FALSE(batteryShown());
    run(1, 100);
    EXPECT_TRUE(batteryShown());
}

TEST_F(UIStatusTest, SetVisibleShowsOrHidesTheWholeOverlayAndBringToFrontRaisesIt) {
    stage.add<gfx::Container>();
    status.bringToFront();
    EXPECT_EQ(&stage.childAt(1), &status.container());
    status.setVisible(false);
    EXPECT_FALSE(status.container().visible());
    status.setVisible(true);
    EXPECT_TRUE(status.container().visible());
}

class UIStatusSoundTest : public UIStatusTest {
protected:
    UIStatusSoundTest() { status.setSoundManager(sound); }

    RecordingAudioEngine engine;
    SoundManager sound{engine, ASSETS};
};

TEST_F(UIStatusSoundTest, PlaysTheGainSoundForAGainAndTheLossSoundOtherwise) {
    sound.setVolume(0.3);
    // No frames run between these calls, so the sound starts with the change itself and does not
    // wait for the count.
    status.animateCurrencyChange(25, {});
    status.animateCurrencyChange(-5, {});
    status.animateCurrencyChange(0, {});
    status.animateCurrencyChange(25, {});

    ASSERT_EQ(engine.plays().size(), 4u);
    // A change of 0 is not a gain, so it takes the loss sound.
    const std::array<std::string, 4> expected{GAIN, LOSS, LOSS, GAIN};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(engine.plays()[i].path, expected[i]);
        EXPECT_DOUBLE_EQ(engine.plays()[i].volume, 0.3);
        EXPECT_FALSE(engine.plays()[i].loop);
        EXPECT_FALSE(engine.plays()[i].gain.has_value());
    }
    // Each play is a player of its own.
    EXPECT_NE(engine.plays()[0].id, engine.plays()[3].id);
    EXPECT_EQ(engine.playing().size(), 4u);
}

TEST_F(UIStatusSoundTest, PlaysNothingWithTheSoundOffAndIgnoresASoundThatCannotLoad) {
    sound.toggleSound();
    status.animateCurrencyChange(25, {});
    EXPECT_TRUE(engine.plays().empty());

    sound.toggleSound();
    engine.failLoading(GAIN);
    status.animateCurrencyChange(25, {});
    EXPECT_TRUE(engine.plays().empty());
    // 160 ms is time for 80 coins, more than the 25 + 25 owed.
    run(10, 16);  // both silent changes are still counted
    EXPECT_EQ(coins(), "[\u00A5$] 50");
}

}  // namespace
}  // namespace velmor::test
