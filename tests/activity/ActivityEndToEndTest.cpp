// The real keyboard watcher, provider and report loop in a probe program, watching a private Xvfb while
// xdotool types into a harmless xterm (it runs `cat > /dev/null`) or plays with the mouse.
#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/activity/ActivityProvider.hpp"
#include "host/activity/ActivityReportRule.hpp"
#include "tests/support/ChildProcess.hpp"

namespace velmor::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using host::ActivityProvider;
using host::ActivityReportRule;

// The windows the report rule allows, in seconds. A key is noticed by the first poll after it (idle polls
// are IDLE_POLL_MS apart). After the last key the user stays active while polls (ACTIVE_POLL_MS apart)
// still find it recent, and ACTIVE_HOLD_SECONDS after the last one that did. SLACK covers the time a
// poll, xdotool and the probe's report take; the suite runs alone, so nothing else loads the machine.
constexpr double SLACK = 0.4;
constexpr double POLL_SECONDS = ActivityReportRule::ACTIVE_POLL_MS.count() / 1000.0;
constexpr double NOTICED_WITHIN = ActivityReportRule::IDLE_POLL_MS.count() / 1000.0 + SLACK;
constexpr double IDLE_AFTER_AT_LEAST =
    ActivityProvider::INPUT_RECENT_SECONDS + ActivityProvider::ACTIVE_HOLD_SECONDS - POLL_SECONDS;
constexpr double IDLE_AFTER_AT_MOST =
    ActivityProvider::INPUT_RECENT_SECONDS + ActivityProvider::ACTIVE_HOLD_SECONDS + POLL_SECONDS + SLACK;

std::chrono::milliseconds bound(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

struct Report {
    Clock::time_point at;
    bool active;
};

std::optional<Report> parseReport(const std::string& line) {
    std::istringstream words(line);
    std::string kind;
    long long nanoseconds = 0;
    int active = 0;
    if (!(words >> kind >> nanoseconds >> active) || kind != "report") return std::nullopt;
    return Report{Clock::time_point(std::chrono::nanoseconds(nanoseconds)), active == 1};
}

bool isReport(const std::string& line, bool active) {
    const auto report = parseReport(line);
    return report && report->active == active;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

bool commandExists(const std::string& name) {
    return ChildProcess::run({"sh", "-c", "command -v " + name}).status == 0;
}

bool hasXInput22(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    const bool ok = XQueryExtension(connection, "XInputExtension", &opcode, &event, &error) &&
                    XIQueryVersion(connection, &major, &minor) == Success && (major > 2 || minor >= 2);
    XCloseDisplay(connection);
    return ok;
}

// Another program's active grab of one keyboard device, as long as it lives.
class DeviceGrab {
public:
    DeviceGrab(const std::string& display, const std::string& deviceName)
        : connection_(XOpenDisplay(display.c_str())) {
        if (connection_ == nullptr) return;
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(connection_, XIAllDevices, &count);
        for (int index = 0; index < count; ++index) {
            if (deviceName == devices[index].name) device_ = devices[index].deviceid;
        }
        XIFreeDeviceInfo(devices);
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_KeyPress);
        XISetMask(bits, XI_KeyRelease);
        XIEventMask mask{device_, sizeof bits, bits};
        held_ = device_ > 0 && XIGrabDevice(connection_, device_, DefaultRootWindow(connection_), CurrentTime,
                                            0L, XIGrabModeAsync, XIGrabModeAsync, False, &mask) == Success;
        XSync(connection_, False);
    }
    DeviceGrab(const DeviceGrab&) = delete;
    DeviceGrab& operator=(const DeviceGrab&) = delete;
    ~DeviceGrab() {
        if (connection_ == nullptr) return;
        if (held_) XIUngrabDevice(connection_, device_, CurrentTime);
        XCloseDisplay(connection_);
    }

    bool held() const { return held_; }

private:
    Display* connection_;
    int device_ = 0;
    bool held_ = false;
};

class ActivityEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xterm", "xdotool"}) {
            if (!commandExists(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        // A display of our own: nothing else types or moves the mouse there. It keeps running as it is when
        // the check below, its only client, leaves, rather than starting over while the terminal connects.
        server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            "Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        const auto number = server_->waitForLine([](const std::string& line) { return !line.empty(); }, 10s);
        ASSERT_TRUE(number) << "Xvfb gave no display number";
        display_ = ":" + *number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        if (!hasXInput22(display_))
            GTEST_SKIP() << "the X server has no XInput2 2.2: raw key events untestable";

        // A terminal that could not reach the new server is started again, within the same bound.
        window_ = waitForOutput(
            {"xdotool", "search", "--onlyvisible", "--name", std::string("^") + TITLE + "$"}, [this] {
                if (terminal_ && !terminal_->waitForExit(0ms)) return;
                terminal_ = std::make_unique<ChildProcess>(
                    std::vector<std::string>{"xterm", "-T", TITLE, "-e", "sh", "-c", "cat > /dev/null"});
            });
        ASSERT_FALSE(window_.empty()) << "the xterm window did not appear";
        ChildProcess::run({"xdotool", "windowfocus", "--sync", window_});

        probe_ = std::make_unique<ChildProcess>(std::vector<std::string>{VELMOR_ACTIVITY_PROBE});
        ASSERT_TRUE(probe_->waitForLine([](const std::string& line) { return isReport(line, false); }, 5s))
            << "the first poll sent nothing";
    }

    // Polls a command until it prints something; its first line. `beforeEachTry` runs before every try.
    static std::string waitForOutput(const std::vector<std::string>& command,
                                     const std::function<void()>& beforeEachTry = {}) {
        const auto deadline = Clock::now() + 10s;
        while (Clock::now() < deadline) {
            if (beforeEachTry) beforeEachTry();
            const std::string output = ChildProcess::run(command).output;
            if (!output.empty()) return output.substr(0, output.find('\n'));
        }
        return {};
    }

    // The key's press and release happened between `sent` and `done`.
    struct KeyStroke {
        Clock::time_point sent;
        Clock::time_point done;
    };

    // Only ever types into the xterm: checks the focus first.
    KeyStroke pressKey() { return xdotoolKey("key"); }

    KeyStroke xdotoolKey(const std::string& action) {
        const bool focused = waitForOutput({"xdotool", "getwindowfocus"}) == window_;
        EXPECT_TRUE(focused) << "the xterm lost the focus";
        if (!focused) return {};
        const auto sent = Clock::now();
        EXPECT_EQ(ChildProcess::run({"xdotool", action, "a"}).status, 0);
        return {sent, Clock::now()};
    }

    // Until the watcher has selected its events a key may pass unseen: types until the probe reports
    // true, then waits for false.
    bool warmUp() {
        const std::size_t mark = probe_->lines().size();
        const auto end = Clock::now() + 5s;
        while (
            !probe_->waitForLine([](const std::string& line) { return isReport(line, true); }, 200ms, mark)) {
            if (Clock::now() > end) return false;
            pressKey();
            if (HasFailure()) return false;
        }
        return probe_->waitForLine([](const std::string& line) { return isReport(line, false); }, 4s, mark)
            .has_value();
    }

    // Holds the key down until the probe reports the user active; the probe's line count before.
    std::size_t holdKeyUntilActive() {
        const std::size_t mark = probe_->lines().size();
        xdotoolKey("keydown");
        EXPECT_TRUE(nextReport(true, bound(NOTICED_WITHIN), mark)) << "holding a key is not noticed";
        return mark;
    }
    KeyStroke releaseKey() { return xdotoolKey("keyup"); }

    // The first report of `active` from line `from` on, waiting at most `within`.
    std::optional<Report> nextReport(bool active, std::chrono::milliseconds within, std::size_t from) const {
        const auto line = probe_->waitForLine(
            [active](const std::string& text) { return isReport(text, active); }, within, from);
        return line ? parseReport(*line) : std::nullopt;
    }

    std::vector<Report> reportsFrom(std::size_t line) const {
        std::vector<Report> reports;
        const std::vector<std::string> lines = probe_->lines();
        for (std::size_t index = line; index < lines.size(); ++index) {
            if (auto report = parseReport(lines[index])) reports.push_back(*report);
        }
        return reports;
    }

    static constexpr const char* TITLE = "velmor-activity-target";
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> terminal_;
    std::unique_ptr<ChildProcess> probe_;
    std::string display_;
    std::string window_;
};

TEST_F(ActivityEndToEnd, SecondProviderStartsNoSecondWatcher) {
    const auto line =
        probe_->waitForLine([](const std::string& text) { return text.starts_with("threads "); }, 5s);
    ASSERT_TRUE(line);
    std::istringstream counts(line->substr(8));
    long before = 0;
    long afterFirst = 0;
    long afterSecond = 0;
    counts >> before >> afterFirst >> afterSecond;
    EXPECT_EQ(afterFirst, before + 1) << "the first provider starts the watcher thread";
    EXPECT_EQ(afterSecond, afterFirst) << "a second provider started another thread";
}

TEST_F(ActivityEndToEnd, MouseMovesClicksAndWheelNeverMakeTheUserActive) {
    const auto start = Clock::now();
    for (int round = 0; Clock::now() - start < 2500ms; ++round) {
        const std::string x = std::to_string(20 + round * 37 % 300);
        const std::string y = std::to_string(20 + round * 53 % 200);
        // Buttons 1 and 3 select in the xterm, 4 and 5 are the wheel; 2 would paste, so it is left out.
        ASSERT_EQ(ChildProcess::run(
                      {"xdotool", "mousemove", x, y, "click", "1", "click", "3", "click", "4", "click", "5"})
                      .status,
                  0);
    }
    // Longer than an idle poll's pause, so polls have seen every mouse event.
    EXPECT_FALSE(probe_->waitForLine([](const std::string& line) { return isReport(line, true); }, 700ms))
        << "a mouse event made the user active";
}

TEST_F(ActivityEndToEnd, TypingReportsTrueWithinHalfASecondAndFalseAboutTwoSecondsAfterTheLastKey) {
    ASSERT_TRUE(warmUp()) << "typing is never noticed";
    const std::size_t mark = probe_->lines().size();
    const KeyStroke firstKey = pressKey();
    KeyStroke lastKey = firstKey;
    while (!HasFailure() && Clock::now() - firstKey.sent < 2500ms) {
        std::this_thread::sleep_for(80ms);  // a typing rhythm, not a wait for a result
        lastKey = pressKey();
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(probe_->waitForLine([](const std::string& line) { return isReport(line, false); }, 4s, mark));

    const std::vector<Report> reports = reportsFrom(mark);
    ASSERT_GE(reports.size(), 2u);
    const Report& becameActive = reports.front();
    ASSERT_TRUE(becameActive.active) << "the first report after the first key is false";
    EXPECT_GT(becameActive.at, firstKey.sent);
    EXPECT_LE(secondsBetween(firstKey.done, becameActive.at), NOTICED_WITHIN);

    const auto becameIdle =
        std::find_if(reports.begin(), reports.end(), [](const Report& r) { return !r.active; });
    EXPECT_GE(secondsBetween(lastKey.sent, becameIdle->at), IDLE_AFTER_AT_LEAST);
    EXPECT_LE(secondsBetween(lastKey.done, becameIdle->at), IDLE_AFTER_AT_MOST);
}

// The server sends no raw events for a held key's repeat, only one press: the user stays active until the
// release and then as after any last key.
TEST_F(ActivityEndToEnd, AHeldKeyKeepsTheUserActiveUntilItIsReleased) {
    ASSERT_TRUE(warmUp());
    const std::size_t mark = holdKeyUntilActive();
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(nextReport(false, 3s, mark)) << "the user went idle while the key was still held";

    const KeyStroke release = releaseKey();
    const auto idle = nextReport(false, 5s, mark);
    ASSERT_TRUE(idle) << "the user stayed active after the release";
    EXPECT_GE(secondsBetween(release.sent, idle->at), IDLE_AFTER_AT_LEAST);
    EXPECT_LE(secondsBetween(release.done, idle->at), IDLE_AFTER_AT_MOST);
}

// While another program grabs the keyboard device, the release reaches that device only: the master
// keyboard never hears of it and shows the key down for good. The user still goes idle.
TEST_F(ActivityEndToEnd, AReleaseTheMasterKeyboardNeverSeesDoesNotKeepTheUserActive) {
    ASSERT_TRUE(warmUp());
    const std::size_t mark = holdKeyUntilActive();
    ASSERT_FALSE(HasFailure());
    const DeviceGrab grab(display_, "Virtual core XTEST keyboard");
    ASSERT_TRUE(grab.held()) << "could not grab the keyboard device";
    const KeyStroke release = releaseKey();
    const auto idle = nextReport(false, 5s, mark);
    ASSERT_TRUE(idle) << "a lost release left the user active";
    EXPECT_LE(secondsBetween(release.done, idle->at), IDLE_AFTER_AT_MOST);
}

}  // namespace
}  // namespace velmor::test
