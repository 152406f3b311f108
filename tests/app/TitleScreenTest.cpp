/*
 * Shows a TitleScreen on the real canvas and checks it by pixel colours, by the requests that
 * presses cause, and by the options handed to its start callback. show() builds and draws the
 * screen; the tests then press at fixed canvas points and compare counts before and after. Points
 * off the controls must fall through to the window drag, which tells a hit from a miss.
 * Coordinates here mirror the screen's layout and must change with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "frontend/app/TitleScreen.hpp"
#include "tests/app/FrontEndFixture.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

constexpr std::uint32_t RED = 0xFF0000;

// Allows 32 steps of deviation per channel, where the other checks ask for exact red: 0xE01010
// passes, 0xD00000 does not.
bool isBorderRed(std::uint32_t rgb) {
    return (rgb >> 16) >= 0xE0 && ((rgb >> 8) & 0xFF) <= 0x20 && (rgb & 0xFF) <= 0x20;
}

class TitleScreenTest : public test::FrontEndFixture {
protected:
    // The order matters: init() must be done before the frame that draws the screen. Calling it
    // again replaces the title, so destroy() the old one first. The zero-length frame draws
    // without letting time pass.
    void show(bool soundChecked = true) {
        title.emplace(app, soundChecked);
        runToEnd(title->init());
        title->onStart([this](StartOptions options) { starts.push_back(options); });
        app.frame(0);
    }
    // Counts exact matches in columns x to x + width - 1 and the rows likewise, so blended edge
    // pixels of text or slants are left out.
    int pixelsOf(std::uint32_t rgb, int x, int y, int width, int height) const {
        int count = 0;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column)
                count += rgbAt(app.renderer(), column, row) == rgb;
        }
        return count;
    }

    // Optional because the screen is made in show(), with a box state that differs between tests
    // and cases.
    std::optional<TitleScreen> title;
    std::vector<StartOptions> starts;
};

TEST_F(TitleScreenTest, DrawsTheBorderThePlateStartAndTheCheckbox) {
    show();
    const auto renders = std::filesystem::path(VELMOR_BINARY_DIR) / "renders";
    std::filesystem::create_directories(renders);
    app.renderer().writePng(renders / "title-screen.png");
    const gfx::Renderer& canvas = app.renderer();

    // The 2-pixel border is centred on the canvas edge: only the outermost pixel row and column are red.
    for (const auto& [x, y] : {std::pair{0, 100}, {239, 60}, {120, 0}, {40, 191}, {0, 0}, {239, 191}}) {
        EXPECT_TRUE(isBorderRed(rgbAt(canvas, x, y))) << x << "," << y;
    }
    // One pixel further in there must be no red, or the border would be too wide.
    EXPECT_FALSE(isBorderRed(rgbAt(canvas, 1, 100)));
    EXPECT_FALSE(isBorderRed(rgbAt(canvas, 120, 1)));

    // The plate: "VELMOR" measures 108 x 18 pixels at 18 px; with 12 pixels all round that is 132 x 42,
    // centred at x 54, its top-right corner cut.
    const int left = 54;
    // 108 + 2 * 12 = 132 wide and 18 + 2 * 12 = 42 high; centred on the 240-pixel canvas, the left
    // edge is (240 - 132) / 2 = 54.
    const int width = 132;
    const int height = 42;
    EXPECT_EQ(rgbAt(canvas, left, 30 + height / 2), RED);
    EXPECT_EQ(rgbAt(canvas, left + width, 30 + height / 2), RED);
    EXPECT_EQ(rgbAt(canvas, left + width / 2, 30), RED);
    EXPECT_EQ(rgbAt(canvas, left + width / 2, 30 + height), RED);
    EXPECT_EQ(rgbAt(canvas, left + width - 4, 30 + 4), RED);  // on the diagonal
    EXPECT_NE(rgbAt(canvas, left + width - 1, 30), RED);      // the cut corner
    // The area inside the padding, 108 x 18 from (66, 42), where the name is drawn. A lower limit
    // is used because smoothed letter edges do not match exactly.
    EXPECT_GT(pixelsOf(RED, left + 12, 42, width - 24, height - 24), 200);

    // START: a 100 x 28 frame around (120, 157) with a slanted left side, its label in the middle.
    EXPECT_EQ(rgbAt(canvas, 120, 143), RED);
    EXPECT_EQ(rgbAt(canvas, 120, 171), RED);
    EXPECT_EQ(rgbAt(canvas, 170, 157), RED);
    EXPECT_EQ(rgbAt(canvas, 71, 170), RED);
    EXPECT_NE(rgbAt(canvas, 76, 144), RED);  // left of the slant's top end
    EXPECT_GT(pixelsOf(RED, 98, 152, 50, 10), 40);
    // Between the slanted side and the label, and clear of both, so a filled frame would fail
    // here.
    EXPECT_EQ(pixelsOf(RED, 84, 146, 12, 20), 0);  // the empty inside

    // The checked box: red outline and tick, white label.
    EXPECT_EQ(rgbAt(canvas, 80, 103), RED);
    // Taken inside the outline, so what is counted is the tick.
    EXPECT_GT(pixelsOf(RED, 82, 97, 12, 12), 5);
    EXPECT_GT(pixelsOf(0xFFFFFF, 102, 96, 50, 14), 10);
}

TEST_F(TitleScreenTest, TheBoxShowsTheStateItStartsWithAndEachPress) {
    const struct {
        bool initial;
        int presses;
        bool checked;
    } cases[] = {{true, 0, true}, {false, 0, false}, {true, 1, false}, {false, 1, true}, {false, 2, false}};
    for (const auto& c : cases) {
        show(c.initial);
        for (int i = 0; i < c.presses; ++i) press(88, 103);
        app.frame(0);
        EXPECT_EQ(title->soundChecked(), c.checked) << c.initial << " " << c.presses;
        // An unchecked box has no red outline either, so outline and tick must both follow the
        // state.
        EXPECT_EQ(rgbAt(app.renderer(), 80, 103) == RED, c.checked) << c.initial << " " << c.presses;
        EXPECT_EQ(pixelsOf(RED, 82, 97, 12, 12) > 0, c.checked) << c.initial << " " << c.presses;
        // Takes this case's layer off the stage before show() replaces the title with the next
        // one.
        title->destroy();
    }
}

TEST_F(TitleScreenTest, OnlyTheCloseButtonTheCheckboxAndStartTakePresses) {
    show();
    // Each row gives a point, the buttons held, the rise expected in each counter, whether the box
    // flips, and whether the hand cursor shows. START takes presses on its outline and label but
    // not in the empty space between, so "inside START" drags the window. The last row keeps the
    // hand cursor although the right button starts nothing.
    const struct {
        const char* what;
        double x, y;
        std::uint32_t buttons;
        std::size_t drags, closes, starts;
        bool toggles, hand;
    } cases[] = {
        {"X", 222, 12, bridge::PRIMARY, 0, 1, 0, false, true},
        {"checkbox box", 88, 103, bridge::PRIMARY, 0, 0, 0, true, true},
        {"checkbox label", 112, 102, bridge::PRIMARY, 0, 0, 0, true, true},
        {"START outline", 120, 143, bridge::PRIMARY, 0, 0, 1, false, true},
        {"START label", 122, 157, bridge::PRIMARY, 0, 0, 1, false, true},
        {"inside START", 80, 152, bridge::PRIMARY, 1, 0, 0, false, false},
        {"title plate", 60, 50, bridge::PRIMARY, 1, 0, 0, false, false},
        {"cover", 20, 180, bridge::PRIMARY, 1, 0, 0, false, false},
        {"right button on the cover", 20, 180, bridge::SECONDARY, 0, 0, 0, false, false},
        {"two buttons on the cover", 20, 180, bridge::PRIMARY | bridge::SECONDARY, 0, 0, 0, false, false},
        {"right button on START", 122, 157, bridge::SECONDARY, 0, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        // Taken anew for each row, because the same title and transport serve all the rows and the
        // box keeps its flipped state.
        const std::size_t drags = requests("window.startDragging");
        const std::size_t closes = requests("window.close");
        const std::size_t started = starts.size();
        const bool checked = title->soundChecked();

        // The cursor follows moves, so it is checked before the press.
        app.pointer({bridge::PointerEvent::Kind::Move, c.x, c.y, 0});
        EXPECT_EQ(app.cursor() == bridge::Cursor::Hand, c.hand) << c.what;
        press(c.x, c.y, c.buttons);
        settle();
        EXPECT_EQ(requests("window.startDragging") - drags, c.drags) << c.what;
        EXPECT_EQ(requests("window.close") - closes, c.closes) << c.what;
        EXPECT_EQ(starts.size() - started, c.starts) << c.what;
        EXPECT_EQ(title->soundChecked() != checked, c.toggles) << c.what;
    }
}

TEST_F(TitleScreenTest, StartHandsOverTheBoxState) {
    show(true);
    press(122, 157);
    press(88, 103);
    // The title itself reports every START press; the box was switched off in between, so the two
    // reports are true and then false.
    press(122, 157);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].soundEnabled);
    EXPECT_FALSE(starts[1].soundEnabled);
}

TEST_F(TitleScreenTest, DestroyTakesTheLayerOffTheStageAndKeepsTheCover) {
    const std::size_t before = app.stage().childCount();
    show();
    EXPECT_EQ(app.stage().childCount(), before + 1);
    // Loading the same path again must give the same object, so equal addresses before and after
    // destroy() show that the cover stayed loaded.
    const gfx::Texture* cover = &app.textures().load("background/cover.png");
    title->destroy();
    EXPECT_EQ(app.stage().childCount(), before);
    EXPECT_EQ(title->container(), nullptr);
    EXPECT_EQ(&app.textures().load("background/cover.png"), cover);
    // Nothing pressable is left at START's place, so the press reaches the window drag and the
    // callback stays silent.
    press(122, 157);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(requests("window.startDragging"), 1u);
}

}  // namespace
}  // namespace velmor
