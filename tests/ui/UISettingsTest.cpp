/*
 * Tests the settings icon and panel from the pointer press to the host request and the stored
 * value. The fixture plays the host with a few flags that its handlers read and change, so a test
 * can alter the host behind the panel's back or make it refuse. Tests set the stored values, call
 * start(), open the panel with a press on the icon and then press rows at fixed canvas points.
 * Results are read from the row objects, the host flags, the request log and, for the drawing,
 * from pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ui/SliderRow.hpp"
#include "frontend/ui/ToggleRow.hpp"
#include "frontend/ui/UISettings.hpp"
#include "tests/ui/OverlayFixture.hpp"

namespace velmor::test {
namespace {

// Canvas points: the panel's content starts at (20, 25), its rows 28 pixels apart from y 30.
constexpr gfx::Point ICON{10, 170};
// A press here closes the panel, so tests use it both as a case and as the way to close before
// opening again.
constexpr gfx::Point TITLE{30, 29};
constexpr gfx::Point SOUND_LABEL{25, 60};
// The middle of the switch: its knob rests 8 pixels to either side, at x 160 when off and 176 when
// on.
constexpr gfx::Point SOUND_SWITCH{168, 63};
constexpr gfx::Point VOLUME_LABEL{25, 88};
constexpr gfx::Point ON_TOP_LABEL{25, 116};
constexpr gfx::Point HIDE_LABEL{25, 144};
constexpr gfx::Point AUTOSTART_LABEL{25, 172};
// The SOUND knob's on position (176, 63) moved down four rows: 63 + 4 x 28 = 175.
constexpr gfx::Point AUTOSTART_KNOB_ON{176, 175};
// One row below the SOUND switch: 63 + 28.
constexpr double TRACK_Y = 91;

// The settings icon and panel over a host double that says whether the window is on top and whether the
// program starts at log-in.
class UISettingsTest : public OverlayFixture {
protected:
    // The handlers read the flags when a request comes, not when they are installed, so a test may
    // change a flag at any point. They are in place before start() sends the first request.
    UISettingsTest() {
        transport.on("autostart.isEnabled",
                     [this](const bridge::Json&) { return bridge::Reply::success(hostAutostart); });
        transport.on("autostart.setEnabled", [this](const bridge::Json& args) {
            // A refusal returns before the flag changes, so the next autostart.isEnabled still
            // reports the old state.
            if (autostartFolderReadOnly)
                return bridge::Reply::failure("autostart.setEnabled failed: read-only");
            hostAutostart = args.at("enabled").get<bool>();
            return bridge::Reply::success();
        });
        transport.on("window.isAlwaysOnTop",
                     [this](const bridge::Json&) { return bridge::Reply::success(hostOnTop); });
        transport.on("window.setAlwaysOnTop", [this](const bridge::Json& args) {
            // As with autostart, a refused change leaves hostOnTop as it was, and later openings
            // show that.
            if (hostRefuses) return bridge::Reply::failure("the window manager refused");
            hostOnTop = args.at("alwaysOnTop").get<bool>();
            return bridge::Reply::success();
        });
    }

    // Values in store.values have to be set before this call: the save data is opened first, and
    // settings.init() then acts on the stored alwaysOnTop. The sound manager comes before the
    // buttons that show its state.
    void start(bool soundOn = true, double volume = 0.8) {
        openSaveData();
        runToEnd(soundManager.init(soundOn, volume));
        runToEnd(soundButtons.init());
        runToEnd(settings.init());
        settings.setOnHideUIChange([this](bool hidden) { hideCalls.push_back(hidden); });
    }
    // Hides the base fixture's press(x, y) and adds settle(), so that the replies a press asks for
    // have arrived before the test looks. A test that needs the time in between calls the base
    // version by its full name.
    void press(gfx::Point at) {
        FrontEndFixture::press(at.x, at.y);
        settle();
    }
    void open() {
        press(ICON);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run.
        ASSERT_TRUE(settings.isOpen());
    }
    // The panel's rows in order: SOUND, VOLUME, ON TOP, HIDE UI, AUTOSTART.
    const gfx::Node& row(std::size_t index) const {
        // The rows sit in the overlay's second child, after one other child, hence 1 + index.
        return settings.overlay()->childAt(1).childAt(1 + index);
    }
    // The cast is to a reference, so an index that names another kind of row throws std::bad_cast
    // instead of giving a wrong value.
    bool toggleValue(std::size_t index) const { return dynamic_cast<const ToggleRow&>(row(index)).value(); }
    double sliderValue() const { return dynamic_cast<const SliderRow&>(row(1)).value(); }

    bool hostOnTop = false;
    bool hostRefuses = false;
    bool hostAutostart = false;
    bool autostartFolderReadOnly = false;
    // One entry for each call of the hook, so a repeated or missing call shows as well as a wrong
    // value.
    std::vector<bool> hideCalls;
    UISoundButtons soundButtons{app.stage(), app.fonts(), soundManager, saveData};
    UISettings settings{app.stage(), app.fonts(), app.host(), soundManager, saveData, soundButtons};
};

TEST_F(UISettingsTest, TheIconOpensThePanelOverEverythingWithTheWindowsRealOnTopState) {
    // Stored as false while the host later says true, so the ON TOP check can tell which of the
    // two the panel shows.
    store.values["alwaysOnTop"] = false;
    start();
    render("settings-icon");
    EXPECT_EQ(rgbAt(8, 168), 0xFF0000u);
    EXPECT_EQ(rgbAt(21, 181), 0xFF0000u) << "the last bar ends at (22, 182)";
    EXPECT_EQ(rgbAt(8, 170), 0x000000u) << "a gap between the bars";

    hostOnTop = true;  // put on top by someone else since the start
    open();
    // The stage's last child lies above the others, which is what puts the panel over everything.
    EXPECT_EQ(&app.stage().childAt(app.stage().childCount() - 1), settings.overlay());
    EXPECT_TRUE(toggleValue(0));
    EXPECT_NEAR(sliderValue(), 0.8, 1e-12);
    EXPECT_TRUE(toggleValue(2)) << "ON TOP shows the host's state, not the stored one";
    EXPECT_FALSE(toggleValue(3));
    render("settings-open");
    EXPECT_EQ(rgbAt(100, 10), 0x000000u) << "black at 0.85 over black";
    // The switch starts at (156, 8 + 47) on the canvas once the row is placed; its knob's middle
    // comes out at (176, 63).
    EXPECT_EQ(rgbAt(156 + 20, 8 + 55), 0xFF0000u) << "SOUND's knob, right and red";
}

TEST_F(UISettingsTest, RowsFlipWithoutClosingWhileTheTitleEmptySpaceAndIconClose) {
    start();
    struct Press {
        const char* what;
        gfx::Point at;
        bool staysOpen;
    };
    // The order matters for the counts below: the five rows share one opening, and each of the
    // four closing presses ends an opening of its own.
    const std::vector<Press> table{
        {"SOUND label", SOUND_LABEL, true},
        {"SOUND switch", SOUND_SWITCH, true},
        {"ON TOP label", ON_TOP_LABEL, true},
        {"HIDE UI label", HIDE_LABEL, true},
        {"AUTOSTART label", AUTOSTART_LABEL, true},
        {"title", TITLE, false},
        {"empty space right of the title", {200, 30}, false},
        {"empty space below the rows", {120, 170}, false},
        {"icon", ICON, false},
    };
    for (const Press& entry : table) {
        SCOPED_TRACE(entry.what);
        // Opens again just after a press that closed the panel, so 9 presses need 4 openings.
        if (!settings.isOpen()) open();
        press(entry.at);
        EXPECT_EQ(settings.isOpen(), entry.staysOpen);
    }
    EXPECT_EQ(requests("window.startDragging"), 0u) << "the panel takes every press";
    EXPECT_EQ(requests("window.isAlwaysOnTop"), 4u) << "asked afresh on each opening";
    EXPECT_EQ(requests("autostart.isEnabled"), 4u) << "asked afresh on each opening";
}

TEST_F(UISettingsTest, TheVolumeIsSetWhereThePressLandsAlongTheTrack) {
    start(true, 1.0);
    open();
    struct Press {
        const char* what;
        gfx::Point at;
        double volume;
    };
    // The track runs from x 150 to 210, so x 180 gives 30 / 60 = 0.5 and x 195 gives 45 / 60 =
    // 0.75. Points beyond its ends are clamped: 214 gives 1 and the label at 25 gives 0.
    const std::vector<Press> table{
        {"on the knob right of the track", {214, TRACK_Y}, 1.0},
        {"canvas x 180", {180, TRACK_Y}, 0.5},
        {"the track's left end", {150, TRACK_Y}, 0.0},
        {"three quarters", {195, TRACK_Y}, 0.75},
        {"the label", VOLUME_LABEL, 0.0},
    };
    std::vector<bridge::Json> expectedWrites;
    for (const Press& entry : table) {
        SCOPED_TRACE(entry.what);
        press(entry.at);
        ASSERT_TRUE(settings.isOpen());
        EXPECT_DOUBLE_EQ(sliderValue(), entry.volume);
        EXPECT_DOUBLE_EQ(soundManager.getVolume(), entry.volume);
        // Every press is expected to write, even the first, which sets the volume to the 1.0 it
        // already had.
        expectedWrites.push_back(entry.volume);
    }
    EXPECT_EQ(store.writes("volume"), expectedWrites);
    render("settings-volume-zero");
    EXPECT_EQ(rgbAt(150, TRACK_Y), 0xFF0000u) << "the knob at canvas x 150";
    // x 158 is clear of the knob, so it shows the bare track; at a higher volume it would lie in
    // the filled part.
    EXPECT_EQ(rgbAt(158, TRACK_Y), 0x222222u) << "no filled part";
}

TEST_F(UISettingsTest, SoundOffAndOnSwitchesTheSoundRedrawsTheSButtonAndStores) {
    start(true);
    open();
    press(SOUND_LABEL);
    EXPECT_FALSE(soundManager.isSoundEnabled());
    EXPECT_TRUE(engine.playing().empty()) << "the rain stops";
    EXPECT_EQ(soundButtons.label().style().color, 0x444444u);
    EXPECT_FALSE(toggleValue(0));
    press(SOUND_SWITCH);
    EXPECT_TRUE(soundManager.isSoundEnabled());
    EXPECT_FALSE(engine.playing().empty());
    EXPECT_EQ(soundButtons.label().style().color, 0xFF0000u);
    // Exactly one write for each switch; start() itself must add none.
    EXPECT_EQ(store.writes("soundEnabled"), (std::vector<bridge::Json>{false, true}));

    // Switched by the "S" button while the panel is closed: the next opening shows it.
    press(TITLE);
    soundButtons.switchSound();
    open();
    // The sound has gone off, on and off again, the last time without the panel, so a value kept
    // from the previous opening would be wrong here.
    EXPECT_FALSE(toggleValue(0));
}

TEST_F(UISettingsTest, OnTopIsStoredOnlyOnceTheHostHasAppliedIt) {
    start();
    open();
    press(ON_TOP_LABEL);
    EXPECT_TRUE(hostOnTop);
    EXPECT_EQ(store.writes("alwaysOnTop"), (std::vector<bridge::Json>{true}));
    EXPECT_TRUE(saveData.getData().alwaysOnTop);

    hostRefuses = true;
    // ON TOP is on by now, so this press asks the host to turn it off, and the refusal has to
    // leave both the save data and the host at true.
    press(ON_TOP_LABEL);
    EXPECT_EQ(requests("window.setAlwaysOnTop"), 2u);
    EXPECT_EQ(store.writes("alwaysOnTop"), (std::vector<bridge::Json>{true})) << "the refusal stores nothing";
    EXPECT_TRUE(saveData.getData().alwaysOnTop);
    press(TITLE);
    open();
    EXPECT_TRUE(toggleValue(2)) << "the next opening shows the window as it really is";
}

TEST_F(UISettingsTest, AStoredOnTopIsAppliedAtStartAndNothingAskedOtherwise) {
    store.values["alwaysOnTop"] = true;
    start();
    // ASSERT rather than EXPECT, because the next line takes the first request and there must be
    // one.
    ASSERT_EQ(requests("window.setAlwaysOnTop"), 1u);
    EXPECT_EQ(transport.requestsFor("window.setAlwaysOnTop")[0].args.at("alwaysOnTop"), true);
    EXPECT_TRUE(hostOnTop);
    // Applying the stored value must not write it back.
    EXPECT_EQ(requests("store.set"), 0u);
}

TEST_F(UISettingsTest, AWindowThatCannotBeKeptOnTopStillGetsItsIcon) {
    store.values["alwaysOnTop"] = true;
    hostRefuses = true;
    start();
    // The icon is on the stage, so settings.init() went on after the refusal.
    EXPECT_EQ(&app.stage().childAt(app.stage().childCount() - 1), &settings.iconLayer());
    open();
    // The store says true but the host never applied it, and the row follows the host.
    EXPECT_FALSE(toggleValue(2));
}

TEST_F(UISettingsTest, NotOnTopAtStartWhenNotStored) {
    store.values["alwaysOnTop"] = false;
    start();
    EXPECT_EQ(requests("window.setAlwaysOnTop"), 0u);
}

TEST_F(UISettingsTest, HideUICallsTheHookAndAnIconWithoutBarsStillOpensThePanel) {
    start();
    open();
    press(HIDE_LABEL);
    EXPECT_EQ(hideCalls, std::vector<bool>{true});
    EXPECT_TRUE(settings.isHidingUI());
    press(TITLE);
    // This hides the bars alone; the same point on the canvas goes on taking presses, so the panel
    // can still be reached to bring the UI back.
    settings.setIconVisible(false);
    render("settings-icon-hidden");
    EXPECT_EQ(rgbAt(8, 168), 0x000000u);
    open();
    EXPECT_TRUE(toggleValue(3));
    press(HIDE_LABEL);
    EXPECT_EQ(hideCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(requests("store.set"), 0u) << "hiding the UI is not stored";
}

// The system's record is the setting: nothing of it goes into the save file.
TEST_F(UISettingsTest, AutostartShowsWhatTheSystemHoldsOnEachOpeningAndChangesIt) {
    // Set before the panel opens, since the row takes its value from the host's answer at that
    // time.
    hostAutostart = true;
    start();
    open();
    EXPECT_TRUE(toggleValue(4));
    render("settings-autostart-on");
    EXPECT_EQ(rgbAt(AUTOSTART_KNOB_ON.x, AUTOSTART_KNOB_ON.y), 0xFF0000u)
        << "AUTOSTART's knob, right and red";

    press(AUTOSTART_LABEL);
    EXPECT_FALSE(hostAutostart);
    EXPECT_FALSE(toggleValue(4));
    press(AUTOSTART_LABEL);
    EXPECT_TRUE(hostAutostart);
    // Two changes have gone to the host by now, and neither left a write in the store.
    EXPECT_EQ(requests("store.set"), 0u);

    press(TITLE);
    // Changed while the panel is closed, so the new state can reach the row through a fresh
    // question alone.
    hostAutostart = false;  // the user removed the entry by hand
    open();
    EXPECT_FALSE(toggleValue(4));
}

TEST_F(UISettingsTest, AnAutostartTheSystemRefusesLeavesTheRowAsItWasAndLogsWhy) {
    start();
    open();
    // Set after opening, though it affects changes only: the question at opening is still
    // answered, with false.
    autostartFolderReadOnly = true;
    ::testing::internal::CaptureStderr();
    press(AUTOSTART_LABEL);
    // Ends the capture as well as returning the text, so it comes before the checks, whose own
    // output should not be caught.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(toggleValue(4));
    EXPECT_TRUE(settings.isOpen());
    EXPECT_NE(log.find("read-only"), std::string::npos) << log;
    render("settings-autostart-refused");
    // The knob travels 16 pixels, so its off position is 176 - 16 = 160.
    EXPECT_EQ(rgbAt(AUTOSTART_KNOB_ON.x - 16, AUTOSTART_KNOB_ON.y), 0x666666u) << "the knob left and grey";
}

TEST_F(UISettingsTest, ASecondPressWhileTheHostIsStillAnsweringOpensOnePanel) {
    start();
    // Held after start(), whose own requests need their replies to finish.
    transport.hold();
    FrontEndFixture::press(ICON.x, ICON.y);
    // The base press() is used for both because the fixture's own one would settle in between.
    // Here the first opening is still waiting for the host when the second press comes.
    FrontEndFixture::press(ICON.x, ICON.y);
    // Release posts the queued replies to the loop, and settle() then runs them; a second panel
    // would make the stage's count 4.
    transport.release();
    settle();
    EXPECT_TRUE(settings.isOpen());
    EXPECT_EQ(app.stage().childCount(), 3u) << "the sound button, the icon and one panel";
}

}  // namespace
}  // namespace velmor::test
