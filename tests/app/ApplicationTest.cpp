/*
 * Drives an Application directly with pointer events, keys and frames, and checks what comes out:
 * requests to the host, the cursor, canvas pixels and listener calls. The host is a scripted
 * transport, so a window drag shows up as a recorded request. The fixture puts one pressable
 * rectangle on the stage, and the tests aim either at it or beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/Application.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/ScriptedTransport.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        auto& button = app.stage().add<gfx::Graphics>();
        // Covers x 200 to 230 and y 10 to 30, so (210, 20) hits it while (100, 100) and (100, 20)
        // miss.
        button.rect(200, 10, 30, 20).fill({0xFF0000, 1});
        button.onPress([this](const gfx::PointerPress&) { ++presses; });
    }
    // Lets the host double answer the drag requests, so that no request is left waiting.
    ~ApplicationTest() override { hostSide.runReady(); }

    std::size_t drags() const { return transport.requestsFor("window.startDragging").size(); }
    void press(double x, double y, std::uint32_t buttons) {
        app.pointer({bridge::PointerEvent::Kind::Press, x, y, buttons});
    }

    // Each member is built from those above it, so the order matters: the application goes first
    // at destruction, while its transport and clock still exist.
    ManualClock clock;
    FrontendLoop hostSide{clock};
    test::ScriptedTransport transport{hostSide};
    Application app{transport, std::filesystem::path(VELMOR_SOURCE_DIR) / "assets", clock};
    int presses = 0;
};

TEST_F(ApplicationTest, OnlyThePrimaryButtonAloneOnNothingPressableDragsTheWindow) {
    struct Case {
        std::uint32_t buttons;
        double x, y;
        std::size_t drags;
        int presses;
    };
    const Case cases[] = {
        {bridge::PRIMARY, 100, 100, 1, 0}, {bridge::SECONDARY, 100, 100, 0, 0},
        {bridge::MIDDLE, 100, 100, 0, 0},  {bridge::PRIMARY | bridge::SECONDARY, 100, 100, 0, 0},
        {bridge::PRIMARY, 210, 20, 0, 1},  {bridge::SECONDARY, 210, 20, 0, 0},
    };
    for (const Case& c : cases) {
        // The fixture lives through all the cases, so each one is judged by the change in the
        // counters and not by their totals.
        const std::size_t dragsBefore = drags();
        const int pressesBefore = presses;
        press(c.x, c.y, c.buttons);
        EXPECT_EQ(drags() - dragsBefore, c.drags) << c.buttons << " at " << c.x;
        EXPECT_EQ(presses - pressesBefore, c.presses) << c.buttons << " at " << c.x;
    }
}

TEST_F(ApplicationTest, AFrameRunsTheTickersThenDrawsWhatTheyChanged) {
    EXPECT_EQ(rgbAt(app.renderer(), 100, 100), 0u);
    auto& dot = app.stage().add<gfx::Graphics>();
    std::vector<double> ticks;
    app.addTicker([&](double deltaTime) {
        ticks.push_back(deltaTime);
        // Drawn inside the ticker: the pixel can be green after this one frame only if tickers run
        // before the drawing.
        dot.clear().rect(100, 100, 1, 1).fill({0x00FF00, 1});
    });

    app.frame(1.25);
    EXPECT_EQ(ticks, std::vector<double>{1.25});
    const bridge::CanvasPixels canvas = app.canvas();
    EXPECT_EQ(canvas.width, 240);
    EXPECT_EQ(canvas.height, 192);
    // The stride is in bytes and a pixel takes four. With rows of 960 bytes, for example, the
    // index is 100 * 960 / 4 + 100 = 24100.
    EXPECT_EQ(canvas.data[100 * canvas.strideBytes / 4 + 100], 0xFF00FF00u);
    EXPECT_EQ(canvas.data[0], 0xFF000000u);
}

TEST_F(ApplicationTest, ThePointerOverAPressableNodeShowsTheHandCursor) {
    app.pointer({bridge::PointerEvent::Kind::Move, 210, 20});
    EXPECT_EQ(app.cursor(), bridge::Cursor::Hand);
    app.pointer({bridge::PointerEvent::Kind::Move, 100, 20});
    EXPECT_EQ(app.cursor(), bridge::Cursor::Default);
    app.pointer({bridge::PointerEvent::Kind::Move, 210, 20});
    // The pointer is over the button again here, so it is the Leave event that must reset the
    // cursor.
    app.pointer({bridge::PointerEvent::Kind::Leave, 0, 0});
    EXPECT_EQ(app.cursor(), bridge::Cursor::Default);
}

TEST_F(ApplicationTest, KeysReachTheListeners) {
    std::vector<std::string> keys;
    const auto id = app.keys().add([&](std::string_view key) { keys.emplace_back(key); });
    app.key("ArrowLeft");
    // After the removal the second key must not arrive, which leaves one entry in the list.
    app.keys().remove(id);
    app.key(" ");
    EXPECT_EQ(keys, std::vector<std::string>{"ArrowLeft"});
}

}  // namespace
}  // namespace velmor
