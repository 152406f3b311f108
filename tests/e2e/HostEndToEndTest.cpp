#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "host/window/SdlVideo.hpp"
#include "tests/support/ChildProcess.hpp"
#include "tests/support/DesktopTools.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
namespace desk = desktop;

constexpr auto BOUND = 10s;
// An argument the host ignores, to recognise its restarted copy by its command line.
const std::string MARKER = "--e2e-" + std::to_string(getpid());

bool hasState(const std::string& window, const std::string& state) {
    return desk::run("xprop -id " + window + " _NET_WM_STATE").find(state) != std::string::npos;
}

// As xprop writes a window id: "0x" and lower-case hex digits (xdotool gives decimal ones).
std::string windowId(const std::string& decimal) {
    std::ostringstream hex;
    hex << "0x" << std::hex << std::stoul(decimal);
    return hex.str();
}

// Gone, or a zombie that whoever adopted it has not reaped yet.
bool hasEnded(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto state = line.find(") ");
    return state != std::string::npos && line.compare(state + 2, 1, "Z") == 0;
}

// The screen still blanks and locks as the user set it while the game runs all day.
TEST(HostVideoTest, LeavesTheScreenSaverToTheSystem) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
    host::SdlVideo video;
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// When the window cannot be made, start-up fails with status 101 (and a report on standard error).
TEST(HostStartupTest, AWindowThatCannotBeCreatedEndsTheProcessWithStatus101) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ChildProcess host({VELMOR_E2E_HOST});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(host.nextLine("ready", BOUND));
    EXPECT_EQ(host.waitForExit(BOUND), 101);
}

// A program without its assets folder, beside it or installed, fails start-up before any window opens.
TEST(HostStartupTest, AMissingAssetsFolderEndsTheProcessWithStatus101) {
    TempFolder folder;
    const auto lonely = folder.path() / "velmor";
    std::filesystem::copy_file(VELMOR_E2E_HOST, lonely);
    std::filesystem::permissions(lonely, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    ChildProcess host({lonely.string()});
    EXPECT_FALSE(host.nextLine("ready", BOUND));
    EXPECT_EQ(host.waitForExit(BOUND), 101);
}

// A server that cannot share memory with the program (one on another machine) still gets every frame,
// through the window surface; the test's own server, which can, checks the other way below.
TEST(HostPresentTest, AServerWithoutSharedMemoryStillShowsTheCanvasExactly) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
    ChildProcess server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-extension", "MIT-SHM", "-screen", "0",
                         "640x480x24"});
    const auto number = server.waitForLine([](const std::string& line) { return !line.empty(); }, BOUND);
    ASSERT_TRUE(number) << "Xvfb gave no display number";
    const std::string testDisplay = std::getenv("DISPLAY");
    setenv("DISPLAY", (":" + *number).c_str(), 1);
    TempFolder dataHome;
    setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    ChildProcess host({VELMOR_E2E_HOST});
    const bool ready = host.nextLine("ready", BOUND).has_value();
    const std::string window = desk::velmorWindowOf(host.pid(), BOUND);
    std::string shot;
    // The harness paints canvas pixel (x, y) as red x, green y, blue 0x40.
    auto showsTheCanvas = [&] {
        shot = desk::run("import -window " + window + " -depth 8 rgb:-");
        if (shot.size() != 240u * 192u * 3u) return false;
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 240; ++x) {
                const char* pixel = shot.data() + (y * 240 + x) * 3;
                if (pixel[0] != static_cast<char>(x) || pixel[1] != static_cast<char>(y) || pixel[2] != 0x40)
                    return false;
            }
        }
        return true;
    };
    const bool shown = !window.empty() && desk::waitUntil(showsTheCanvas, BOUND);
    setenv("DISPLAY", testDisplay.c_str(), 1);
    ASSERT_TRUE(ready) << "the host did not start";
    EXPECT_TRUE(shown) << "the window never showed the canvas (" << shot.size() << " bytes shot)";
}

// Another program's window: an xterm under a title of its own.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& name)
        : title_("velmor-e2e-" + name + "-" + std::to_string(getpid())),
          process_({"/usr/bin/xterm", "-T", title_, "-e", "sh", "-c", "cat > /dev/null"}) {
        desk::waitUntil(
            [this] {
                window_ = desk::windowNamed(title_);
                return !window_.empty();
            },
            BOUND);
    }

    // Empty when the window never showed.
    const std::string& window() const { return window_; }
    bool isActive() const { return windowId(desk::run("xdotool getactivewindow")) == window_; }
    void activate() const { desk::run("xdotool windowactivate --sync " + window_); }
    // As a film player asks the window manager.
    void setFullscreen(bool fullscreen) const {
        desk::run("wmctrl -i -r " + window_ + " -b " + (fullscreen ? "add" : "remove") + ",fullscreen");
        desk::waitUntil([&] { return hasState(window_, "_NET_WM_STATE_FULLSCREEN") == fullscreen; }, BOUND);
    }

private:
    std::string title_;
    ChildProcess process_;
    std::string window_;
};

// The real host with the harness front end, under the test's X display and window manager.
class HostEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
        setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
        startHost();
    }

    void TearDown() override { host.reset(); }

    void startHost() {
        host = std::make_unique<ChildProcess>(std::vector<std::string>{VELMOR_E2E_HOST, MARKER});
        ASSERT_TRUE(host->nextLine("ready", BOUND)) << "the host did not start";
        window = desk::velmorWindowOf(host->pid(), BOUND);
        ASSERT_FALSE(window.empty()) << "no window";
    }

    // The X server handles the move before the button, so no --sync (which stalls for seconds when the
    // pointer is already there).
    static void pointerAt(int x, int y, const std::string& buttons) {
        desk::run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " " + buttons);
    }

    std::filesystem::path saveFile() const { return dataHome.path() / "com.velmor.app" / "save-data.json"; }

    void focusAndPress(const std::string& keys) {
        desk::run("xdotool windowactivate --sync " + window + " key --clearmodifiers " + keys);
    }

    TempFolder dataHome;
    std::unique_ptr<ChildProcess> host;
    std::string window;
};

TEST_F(HostEndToEndTest, TheWindowIsVelmorBorderlessAndTheCanvasSize) {
    const auto geometry = desk::geometry(window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 240);
    EXPECT_EQ(geometry->height, 192);
    EXPECT_TRUE(
        desk::waitUntil([this] { return desk::run("xdotool getactivewindow").starts_with(window); }, BOUND))
        << "not focused";
    EXPECT_NE(desk::run("xprop -id " + window + " WM_NAME").find("\"Velmor\""), std::string::npos);

    const std::string motif = desk::run("xprop -id " + window + " _MOTIF_WM_HINTS");
    const std::string frame = desk::run("xprop -id " + window + " _NET_FRAME_EXTENTS");
    const bool noDecorations = motif.find("= 0x2, 0x0,") != std::string::npos;
    const bool noFrame = frame.find("= 0, 0, 0, 0") != std::string::npos;
    EXPECT_TRUE(noDecorations || noFrame) << motif << frame;

    // Not resizable, so not maximizable either: the smallest and largest sizes are the window's own.
    const std::string hints = desk::run("xprop -id " + window + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 240 by 192"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 240 by 192"), std::string::npos) << hints;
}

TEST_F(HostEndToEndTest, AlwaysOnTopIsSetAndClearedAsTheWindowManagerSeesIt) {
    focusAndPress("Up");
    EXPECT_EQ(host->nextLine("on-top", BOUND), "on-top true");
    EXPECT_TRUE(desk::waitUntil([this] { return hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND));

    focusAndPress("Down");
    EXPECT_EQ(host->nextLine("on-top", BOUND), "on-top false");
    EXPECT_TRUE(desk::waitUntil([this] { return !hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND));
}

// A fullscreen program the user is in front of uncovers it: the window leaves the layer above the others
// without taking the focus, and goes back once that program leaves fullscreen or the focus goes elsewhere.
TEST_F(HostEndToEndTest, OnTopStepsAsideForTheActiveFullscreenWindowWithoutTakingTheFocus) {
    focusAndPress("Up");
    ASSERT_EQ(host->nextLine("on-top", BOUND), "on-top true");
    ASSERT_TRUE(desk::waitUntil([this] { return hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND));
    const OtherProgram film("film");
    ASSERT_FALSE(film.window().empty());
    film.activate();

    film.setFullscreen(true);
    EXPECT_TRUE(desk::waitUntil([this] { return !hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND));
    EXPECT_TRUE(film.isActive()) << "the focus stays with the fullscreen program";
    film.setFullscreen(false);
    EXPECT_TRUE(desk::waitUntil([this] { return hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND));
    EXPECT_TRUE(film.isActive());

    film.setFullscreen(true);
    EXPECT_TRUE(desk::waitUntil([this] { return !hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND));
    const OtherProgram editor("editor");
    editor.activate();
    EXPECT_TRUE(desk::waitUntil([this] { return hasState(window, "_NET_WM_STATE_ABOVE"); }, BOUND))
        << "back on top once the fullscreen program is no longer the active one";
    EXPECT_TRUE(editor.isActive());

    focusAndPress("Down");
    EXPECT_EQ(host->nextLine("on-top", BOUND), "on-top false") << "the choice stood all along";
}

TEST_F(HostEndToEndTest, WithoutOnTopAFullscreenWindowChangesNothing) {
    const OtherProgram film("film");
    ASSERT_FALSE(film.window().empty());
    film.activate();
    film.setFullscreen(true);
    film.setFullscreen(false);
    // Handled in order: once the key arrives, so have the window manager's notices before it.
    focusAndPress("Right");
    ASSERT_TRUE(host->nextLine("key ArrowRight", BOUND));
    EXPECT_FALSE(hasState(window, "_NET_WM_STATE_ABOVE"));
}

// While another window lies over the whole game window the frames go on but nothing is drawn; drawing
// starts again once any of it shows.
TEST_F(HostEndToEndTest, NothingIsDrawnWhileAnotherWindowCoversTheWholeWindow) {
    // Within the bound, two reports 30 frames apart between which pictures were (or were not) asked for.
    auto framesGoOnDrawing = [this](bool drawing) {
        std::optional<std::pair<long, long>> previous;
        return desk::waitUntil(
            [&] {
                const auto line = host->nextLine("frames", BOUND);
                long frames = 0, draws = 0;
                if (!line || std::sscanf(line->c_str(), "frames %ld draws %ld", &frames, &draws) != 2) return false;
                const bool found = previous && frames > previous->first && (draws > previous->second) == drawing;
                previous = {frames, draws};
                return found;
            },
            BOUND);
    };
    ASSERT_TRUE(framesGoOnDrawing(true));
    const auto place = desk::geometry(window);
    ASSERT_TRUE(place);
    const OtherProgram cover("cover");
    ASSERT_FALSE(cover.window().empty());
    cover.activate();
    desk::run("xdotool windowsize --sync " + cover.window() + " " + std::to_string(place->width + 40) + " " +
              std::to_string(place->height + 40) + " windowmove --sync " + cover.window() + " " +
              std::to_string(place->x - 20) + " " + std::to_string(place->y - 20));
    EXPECT_TRUE(framesGoOnDrawing(false)) << "pictures were drawn under a window that covers the game";

    desk::run("xdotool windowmove --sync " + cover.window() + " " + std::to_string(place->x + place->width / 2) +
              " " + std::to_string(place->y - 20));
    EXPECT_TRUE(framesGoOnDrawing(true)) << "drawing did not start again once half the window showed";
}

TEST_F(HostEndToEndTest, PressAndDragOnTheCanvasMovesTheWindow) {
    const auto before = desk::geometry(window);
    ASSERT_TRUE(before);
    const int pressX = before->x + 120;
    const int pressY = before->y + 96;
    pointerAt(pressX, pressY, "mousedown 1");
    EXPECT_EQ(host->nextLine("dragging", BOUND), "dragging 120 96");
    for (int step = 1; step <= 10; ++step) {
        desk::run("xdotool mousemove " + std::to_string(pressX + 10 * step) + " " +
                  std::to_string(pressY + 6 * step));
    }
    desk::run("xdotool mouseup 1");

    std::optional<desk::Geometry> after;
    const bool moved = desk::waitUntil(
        [&] {
            after = desk::geometry(window);
            return after && after->x == before->x + 100 && after->y == before->y + 60;
        },
        BOUND);
    EXPECT_TRUE(moved) << "from " << before->x << "," << before->y << " to " << (after ? after->x : -1) << ","
                       << (after ? after->y : -1);
}

// Both ways of closing end the program in order: the exit handlers write the store that was never saved.
TEST_F(HostEndToEndTest, ClosingByShortcutOrFromTheFrontEndSavesAndExitsWithStatusZero) {
    for (const char* closeKeys : {"alt+F4", "Left"}) {
        SCOPED_TRACE(closeKeys);
        if (!host) startHost();
        focusAndPress("Right");
        ASSERT_TRUE(host->nextLine("stored", BOUND));
        EXPECT_FALSE(std::filesystem::exists(saveFile()));
        focusAndPress(closeKeys);
        EXPECT_EQ(host->waitForExit(BOUND), 0);
        host.reset();
        std::ifstream file(saveFile());
        const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(saved.find("\"closedWith\": \"exit save\""), std::string::npos) << saved;
        std::filesystem::remove(saveFile());
    }
}

struct DisplayScaleCase {
    int dpi;
    int width;
    int height;
    int pressX, pressY;    // a press in window pixels
    int canvasX, canvasY;  // the canvas pixel shown there
};

void PrintTo(const DisplayScaleCase& value, std::ostream* out) {
    *out << "Xft.dpi " << value.dpi;
}

class DisplayScaleTest : public HostEndToEndTest, public ::testing::WithParamInterface<DisplayScaleCase> {};

// A desktop scale (Xft.dpi, 96 per 100 %) sizes the window exactly, the canvas fills it without smoothing
// (every window pixel is one canvas pixel's colour), and a press arrives on the canvas pixel shown under it.
TEST_P(DisplayScaleTest, SizesTheWindowExactlyAndPressesLandOnThePixelShown) {
    const DisplayScaleCase& scale = GetParam();
    if (desk::run("xprop -root RESOURCE_MANAGER").find("not found") == std::string::npos) {
        GTEST_SKIP() << "the display has resources of its own; not overriding them";
    }
    host.reset();
    desk::run("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi:\t" +
              std::to_string(scale.dpi) + "\n'");
    startHost();
    desk::run("xprop -root -remove RESOURCE_MANAGER");
    const auto geometry = desk::geometry(window);
    ASSERT_TRUE(geometry);
    ASSERT_EQ(geometry->width, scale.width);
    ASSERT_EQ(geometry->height, scale.height);

    const std::string shot = desk::run("import -window " + window + " -depth 8 rgb:-");
    ASSERT_EQ(shot.size(), static_cast<std::size_t>(scale.width * scale.height * 3));
    auto shownAt = [&](int x, int y) {
        const auto at = static_cast<std::size_t>((y * scale.width + x) * 3);
        return std::array<int, 3>{static_cast<unsigned char>(shot[at]),
                                  static_cast<unsigned char>(shot[at + 1]),
                                  static_cast<unsigned char>(shot[at + 2])};
    };
    for (int y = 0; y < scale.height; ++y) {
        for (int x = 0; x < scale.width; ++x) {
            const auto pixel = shownAt(x, y);
            // Nearest neighbour: the canvas pixel under the window pixel's centre, never a blend.
            const int canvasX = (2 * x + 1) * 240 / (2 * scale.width);
            const int canvasY = (2 * y + 1) * 192 / (2 * scale.height);
            ASSERT_EQ(pixel, (std::array<int, 3>{canvasX, canvasY, 0x40})) << "at " << x << "," << y;
        }
    }

    pointerAt(geometry->x + scale.pressX, geometry->y + scale.pressY, "mousedown 1");
    EXPECT_EQ(host->nextLine("dragging", BOUND),
              "dragging " + std::to_string(scale.canvasX) + " " + std::to_string(scale.canvasY));
    const auto shown = shownAt(scale.pressX, scale.pressY);
    EXPECT_EQ(shown[0], scale.canvasX);
    EXPECT_EQ(shown[1], scale.canvasY);
    desk::run("xdotool mouseup 1");
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleTest,
                         ::testing::Values(DisplayScaleCase{96, 240, 192, 121, 97, 121, 97},
                                           DisplayScaleCase{144, 360, 288, 200, 150, 133, 100},
                                           DisplayScaleCase{192, 480, 384, 201, 151, 100, 75}),
                         [](const auto& testCase) { return "Dpi" + std::to_string(testCase.param.dpi); });

// Keys typed into another program never reach the front end. Once it wants the keys, the host gives the
// window the keyboard focus (a hover alone does not), and a held key arrives with its repeats.
TEST_F(HostEndToEndTest, KeysComeOnlyFromTheFocusedGameWindowWhichTakesTheFocusWhenTheFrontEndAsks) {
    const OtherProgram other("other");
    ASSERT_FALSE(other.window().empty());
    desk::run("xdotool windowactivate --sync " + other.window() + " key Left Right");

    const auto geometry = desk::geometry(window);
    ASSERT_TRUE(geometry);
    pointerAt(geometry->x + 2, geometry->y + 2, "");
    ASSERT_TRUE(host->nextLine("wants-keys", BOUND));
    ASSERT_TRUE(
        desk::waitUntil([this] { return desk::run("xdotool getactivewindow").starts_with(window); }, BOUND))
        << "the game window did not take the focus";

    desk::run("xdotool keydown Down");
    // The first key the front end hears is the held one: Left and Right went to the other program.
    for (int repeat = 0; repeat < 3; ++repeat) EXPECT_EQ(host->nextLine("key", BOUND), "key ArrowDown");
    desk::run("xdotool keyup Down");
}

// A restart ends the program in order (the exit save runs) and starts a copy with the same command line.
TEST_F(HostEndToEndTest, RestartEndsInOrderAndStartsACopyWithTheSameCommandLine) {
    focusAndPress("Right");
    ASSERT_TRUE(host->nextLine("stored", BOUND));
    const auto geometry = desk::geometry(window);
    ASSERT_TRUE(geometry);
    pointerAt(geometry->x + 120, geometry->y + 96, "click 3");
    EXPECT_EQ(host->waitForExit(BOUND), 0);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));

    std::string copy;
    EXPECT_TRUE(desk::waitUntil(
        [&copy] {
            copy = desk::run("pgrep -f -- '" + MARKER + "$'");
            copy = copy.substr(0, copy.find('\n'));
            return !copy.empty();
        },
        BOUND))
        << "no new copy";
    if (!copy.empty()) {
        std::ifstream cmdline("/proc/" + copy + "/cmdline");
        const std::string arguments((std::istreambuf_iterator<char>(cmdline)),
                                    std::istreambuf_iterator<char>());
        EXPECT_EQ(arguments, std::string(VELMOR_E2E_HOST) + '\0' + MARKER + '\0');
        kill(std::stoi(copy), SIGTERM);
        EXPECT_TRUE(desk::waitUntil([&copy] { return hasEnded(copy); }, BOUND));
    }
}

// The front end awaits a message box and then a question; frames go on while each waits for the user.
TEST_F(HostEndToEndTest, DialogsWaitForTheUserWhileFramesKeepRunning) {
    focusAndPress("space");
    std::string box;
    auto boxOpens = [&box](const std::string& title) {
        return desk::waitUntil(
            [&] {
                box = desk::windowNamed(title);
                return !box.empty();
            },
            BOUND);
    };
    ASSERT_TRUE(boxOpens("Harness message"));
    EXPECT_NE(desk::run("xprop -id " + box + " WM_TRANSIENT_FOR").find(windowId(window)), std::string::npos)
        << "the box is not modal to the game window";
    desk::run("xdotool windowactivate --sync " + box + " key Return");
    // The question, closed through the window manager without choosing: that answers false.
    ASSERT_TRUE(boxOpens("Harness question"));
    EXPECT_NE(desk::run("xprop -id " + box + " WM_TRANSIENT_FOR").find(windowId(window)), std::string::npos)
        << "the box is not modal to the game window";
    desk::run("xdotool windowactivate --sync " + box + " key alt+F4");

    const auto line = host->nextLine("dialogs", BOUND);
    ASSERT_TRUE(line);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(*line, parts, std::regex(R"(dialogs (\w+) (\d+) (\d+))"))) << *line;
    EXPECT_EQ(parts[1], "false");
    EXPECT_GT(std::stoi(parts[2]), 1) << "frames stopped while the message box was open";
    EXPECT_GT(std::stoi(parts[3]), 1) << "frames stopped while the question was open";
}

}  // namespace
}  // namespace velmor::test
