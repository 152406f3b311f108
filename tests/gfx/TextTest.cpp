/*
 * Checks how Text measures, wraps and draws strings, in the pixel font and in others. Measuring
 * tests build a Text and read its size; drawing tests add one to the stage, render it and count
 * lit pixels in rectangles worked out from the glyph size. In the pixel font a character is as
 * wide as the font size, which gives the exact numbers expected here.
 */
#include <gtest/gtest.h>

#include "frontend/gfx/Text.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

// GoogleTest builds a new fixture for each test, so no text or pixels carry over.
class TextTest : public ::testing::Test {
protected:
    Fonts fonts{pixelFontFile()};
    Renderer canvas{240, 192};
    Container stage;
};

TEST_F(TextTest, EveryPixelGlyphAdvancesByTheFontSize) {
    // Stops the test here if the font is missing, since the widths below hold only for its glyphs.
    ASSERT_TRUE(fonts.pixelFontLoaded());
    struct Case {
        const char* text;
        double size;
        double width;
    };
    // Width is characters times size: "[¥$] 1,234" has 10 characters, the two-byte yen sign
    // counting once, so 10 * 8 = 80. Both spaces in a row count too, and an empty text keeps one
    // line's height.
    for (const Case& c : {Case{"ABC", 8, 24}, Case{"[¥$] 1,234", 8, 80}, Case{"VELMOR", 18, 108},
                          Case{"S", 9, 9}, Case{"ARROWS:MOVE  UP:ROTATE", 5, 110}, Case{"", 8, 0}}) {
        const Text text(fonts, {.size = c.size}, c.text);
        EXPECT_EQ(text.width(), c.width) << c.text;
        EXPECT_EQ(text.height(), c.size) << c.text;
    }
}

TEST_F(TextTest, WrapsWholeWordsAtTheWrapWidth) {
    struct Case {
        const char* text;
        int lines;
        double width;
    };
    // At the default size of 8, 168 holds 21 characters. "Then pay with your" is 18, or 144,
    // without the space at the break; a 26-letter word is not split and sticks out to 208. The
    // width is that of the widest line.
    for (const Case& c : {Case{"Then pay with your life!", 2, 144}, Case{"abcdefghijklmnopqrstu", 1, 168},
                          Case{"abcdefghij klmnopqrst", 1, 168}, Case{"abcdefghij klmnopqrstu", 2, 88},
                          Case{"abcdefghijklmnopqrstuvwxyz", 1, 208}, Case{"So you're\nthe one...", 2, 80}}) {
        const Text text(fonts, {.wrapWidth = 168}, c.text);
        EXPECT_EQ(text.lineCount(), c.lines) << c.text;
        EXPECT_EQ(text.width(), c.width) << c.text;
        EXPECT_EQ(text.height(), 8 * c.lines) << c.text;
    }
}

TEST_F(TextTest, TheWrappedWordIsDrawnOnTheNextLine) {
    stage.add<Text>(fonts, TextStyle{.wrapWidth = 168}, "Then pay with your life!").setPosition(56, 144);
    canvas.render(stage);

    EXPECT_GT(litPixels(canvas, 56, 144, 144, 8), 0);
    EXPECT_EQ(litPixels(canvas, 56 + 144, 144, 60, 8), 0);  // nothing after "your"
    EXPECT_GT(litPixels(canvas, 56, 152, 40, 8), 0);        // "life!"
    EXPECT_EQ(litPixels(canvas, 56 + 40, 152, 100, 8), 0);
}

TEST_F(TextTest, PixelTextIsCrispAndShowsTheYenSign) {
    stage.add<Text>(fonts, TextStyle{.size = 12, .color = 0xFF0000}, "¥").setPosition(10, 10);
    canvas.render(stage);

    const int lit = litPixels(canvas, 10, 10, 12, 12);
    EXPECT_GT(lit, 12);
    int fullRed = 0;
    for (int y = 10; y < 22; ++y) {
        for (int x = 10; x < 22; ++x) fullRed += rgbAt(canvas, x, y) == 0xFF0000u ? 1 : 0;
    }
    // A smoothed edge would be lit but not full red, so equal counts mean no pixel is partly
    // covered.
    EXPECT_EQ(fullRed, lit);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), lit);
}

TEST_F(TextTest, AnAnchorPlacesTheMeasuredBox) {
    auto& label = stage.add<Text>(fonts, TextStyle{.size = 10}, "START");
    label.setAnchor(0.5, 0.5);
    label.setPosition(120, 96);
    canvas.render(stage);

    // Five characters at size 10 measure 50 x 10, so the centre at 120, 96 puts the corner at 95,
    // 91.
    EXPECT_GT(litPixels(canvas, 95, 91, 50, 10), 0);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), litPixels(canvas, 95, 91, 50, 10));
}

TEST_F(TextTest, CharactersThePixelFontLacksComeFromTheMonospaceFont) {
    stage.add<Text>(fonts, TextStyle{}, "Ω");
    canvas.render(stage);
    EXPECT_GT(litPixels(canvas, 0, 0, 8, 8), 0);
}

TEST_F(TextTest, WithoutThePixelFontFileTextStillShows) {
    Fonts withoutFile("/nonexistent/PressStart2P.woff2");
    EXPECT_FALSE(withoutFile.pixelFontLoaded());
    stage.add<Text>(withoutFile, TextStyle{}, "HELLO");
    canvas.render(stage);
    // Asks only for some ink, as the replacement font's glyph sizes are not fixed here.
    EXPECT_GT(litPixels(canvas, 0, 0, 60, 12), 0);
}

TEST_F(TextTest, SansSerifTextIsMeasuredAndBoldIsWider) {
    const Text regular(fonts, {.family = FontFamily::Sans, .size = 12}, "SOUND");
    const Text bold(fonts, {.family = FontFamily::Sans, .size = 12, .bold = true}, "SOUND");
    // Sans glyphs differ in width, so these are bounds and not exact sizes.
    EXPECT_GT(regular.width(), 20);
    EXPECT_GT(bold.width(), regular.width());
    EXPECT_GE(regular.height(), 12);
    EXPECT_LT(regular.height(), 20);
}

TEST_F(TextTest, ChangingTheTextRedrawsIt) {
    auto& line = stage.add<Text>(fonts, TextStyle{}, "1");
    canvas.render(stage);
    const int one = litPixels(canvas, 0, 0, 240, 192);

    // Changed after a render, so anything kept from drawing "1" must be replaced; five characters
    // then measure 40.
    line.setText("1,001");
    canvas.render(stage);
    EXPECT_EQ(line.width(), 40);
    EXPECT_GT(litPixels(canvas, 0, 0, 240, 192), one);
}

}  // namespace
}  // namespace velmor::gfx::test
