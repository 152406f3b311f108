/*
 * Drives the typewriter by hand with chosen time steps and checks the text shown, the click
 * callback and completion. The fixture's callback counts clicks, and typeOut runs one text to its
 * end in 50 ms steps, recording each stage. Tests of uneven frames call update themselves, where
 * the result tells whether that step added a letter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/scenes/common/Typewriter.hpp"

namespace velmor {
namespace {

struct TypewriterTest : ::testing::Test {
    int clicks = 0;
    Typewriter typewriter{[this] { ++clicks; }};

    // What is shown after each 50 ms step until the text is complete.
    std::vector<std::string> typeOut(const std::string& text) {
        typewriter.start(text);
        std::vector<std::string> steps;
        // Right after start even an empty text is not complete, so there is at least one step and
        // back() on the result is valid.
        while (!typewriter.complete()) {
            typewriter.update(50);
            steps.emplace_back(typewriter.shown());
        }
        return steps;
    }
};

TEST_F(TypewriterTest, ClicksForEveryLetterButSpaces) {
    struct Case {
        const char* text;
        int clicks;
    };
    for (const Case& c : {Case{"...", 3}, Case{"Move aside.", 10}, Case{"  ", 0}, Case{"Die!", 4}}) {
        // The count belongs to the fixture and would otherwise carry over from the previous case.
        clicks = 0;
        EXPECT_EQ(typeOut(c.text).back(), c.text);
        EXPECT_EQ(clicks, c.clicks) << c.text;
    }
}

TEST_F(TypewriterTest, OneLetterEvery50MsAtMostOnePerFrameWithTheRestKept) {
    typewriter.start("abcde");
    EXPECT_FALSE(typewriter.update(49.9));
    EXPECT_TRUE(typewriter.update(0.1));
    EXPECT_EQ(typewriter.shown(), "a");
    EXPECT_TRUE(typewriter.update(120));  // a slow frame still adds one letter...
    EXPECT_EQ(typewriter.shown(), "ab");
    EXPECT_TRUE(typewriter.update(0));  // ...and keeps 70 ms for the next
    EXPECT_EQ(typewriter.shown(), "abc");
    // Of the 70 ms kept, the last letter used 50. The remaining 20 plus 29 make 49, one short of
    // the next letter.
    EXPECT_FALSE(typewriter.update(29));
    EXPECT_TRUE(typewriter.update(1));
    EXPECT_EQ(typewriter.shown(), "abcd");
    EXPECT_FALSE(typewriter.complete());
    EXPECT_TRUE(typewriter.update(50));
    EXPECT_TRUE(typewriter.complete());
    EXPECT_FALSE(typewriter.update(500));
    EXPECT_EQ(typewriter.shown(), "abcde");
}

TEST_F(TypewriterTest, ATextOfNLettersIsCompleteAfterNSteps) {
    EXPECT_EQ(typeOut("So you're the one...").size(), 20u);
    EXPECT_EQ(typeOut("").size(), 1u);  // an empty text completes on the first step
    // 20 characters less three spaces; the empty text adds no click.
    EXPECT_EQ(clicks, 17);
}

// The stray-byte literals are split before "a" because a hex escape would otherwise take it in as
// another digit.
TEST_F(TypewriterTest, LettersAreWholeCodePoints) {
    EXPECT_EQ(typeOut("¥$ é"), (std::vector<std::string>{"¥", "¥$", "¥$ ", "¥$ é"}));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(typeOut("日本🌧"), (std::vector<std::string>{"日", "日本", "日本🌧"}));
    // Stray bytes move on one at a time and never run past the end.
    EXPECT_EQ(typeOut("\xFF"
                      "a\xE6\x97"),
              (std::vector<std::string>{"\xFF",
                                        "\xFF"
                                        "a",
                                        "\xFF"
                                        "a\xE6\x97"}));
}

TEST_F(TypewriterTest, StartingAgainClearsTheTextAndTheClock) {
    typewriter.start("abc");
    typewriter.update(50);
    typewriter.update(40);
    typewriter.start("xyz");
    EXPECT_EQ(typewriter.shown(), "");
    EXPECT_FALSE(typewriter.complete());
    // Had the 40 ms from before the restart been kept, this step would reach 80 ms and show a
    // letter.
    EXPECT_FALSE(typewriter.update(40));
    EXPECT_TRUE(typewriter.update(10));
    EXPECT_EQ(typewriter.shown(), "x");
}

}  // namespace
}  // namespace velmor
