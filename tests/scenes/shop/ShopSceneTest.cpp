/*
 * Steps the shop through its states, Idle, Greeting and Carousel, with scripted draws and frames
 * of a fixed length, and checks the text, clicks, layers and presses on the way. A draw is pushed
 * before enter(), because entering picks the greeting. After that only frames() moves time on, so
 * each expected moment is a number of frames times their length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenes/shop/ShopFixture.hpp"

namespace velmor::test {
namespace {

using gfx::PressResult;

class ShopSceneTest : public ShopFixture {
protected:
    std::string greetingText() const { return std::string(shop.greeting().text()); }
    // Counts the typing sound among all the sounds played since the test began, so the number
    // never falls between checks.
    int clicks() const {
        return static_cast<int>(
            std::count_if(audio.plays().begin(), audio.plays().end(),
                          [](const auto& play) { return play.path.ends_with("sound/Keyboard_typing.mp3"); }));
    }
    const ItemDef& shown() const { return shop.carousel().currentItem(); }
};

TEST_F(ShopSceneTest, TheGreetingTypesALetterEvery50MsAndHoldsForOneAndAHalfSecondsBeforeTheCarousel) {
    start();
    random.push(0.0);  // "Welcome!"
    shop.enter([] {});
    EXPECT_EQ(shop.shopState(), ShopState::Greeting);
    EXPECT_TRUE(shop.greeting().visible());
    EXPECT_FALSE(shop.carousel().layer().visible());
    EXPECT_EQ(greetingText(), "");

    frames(7, 50);
    EXPECT_EQ(greetingText(), "Welcome");
    frames(1, 50);  // 400 ms
    EXPECT_EQ(greetingText(), "Welcome!");
    EXPECT_EQ(clicks(), 8);
    // 8 + 29 frames make 1850 ms, one frame short of the 400 ms of typing plus the 1500 ms hold.
    frames(29, 50);  // 1850 ms
    EXPECT_EQ(shop.shopState(), ShopState::Greeting);
    frames(1, 50);  // 1900 ms
    EXPECT_EQ(shop.shopState(), ShopState::Carousel);
    EXPECT_FALSE(shop.greeting().visible());
    EXPECT_TRUE(shop.carousel().layer().visible());
    EXPECT_EQ(clicks(), 8);
}

TEST_F(ShopSceneTest, SlowFramesStillRevealOneLetterEachAndSpacesMakeNoClick) {
    start();
    random.push(0.2);  // "Take a look..."
    shop.enter([] {});
    // A 100 ms frame has time for two letters but shows one. The text has 14 characters, so 3 + 11
    // frames complete it, and its two spaces leave 12 clicks.
    frames(3, 100);
    EXPECT_EQ(greetingText(), "Tak");
    frames(11, 100);
    EXPECT_EQ(greetingText(), "Take a look...");
    EXPECT_EQ(clicks(), 12);
}

TEST_F(ShopSceneTest, EveryVisitPicksOneOfTheFiveGreetingsAndOpensOnThePowerCell) {
    start();
    // The draws are the lower edges of five equal slices of 0 to 1, then a value just under 1,
    // which must still give the last greeting and not run past the array.
    for (const double draw : {0.0, 0.2, 0.4, 0.6, 0.8, 0.9999}) {
        enterToCarousel(draw);
        EXPECT_EQ(shown().id, "power_cell");
        EXPECT_NE(std::find(ShopScene::GREETINGS.begin(), ShopScene::GREETINGS.end(), greetingText()),
                  ShopScene::GREETINGS.end());
        // Leaves the carousel on its third item, so the next visit fails unless entering goes back
        // to the first.
        press(RIGHT_ARROW);
        press(RIGHT_ARROW);
        EXPECT_EQ(shown().id, "pc");
        shop.exit();
    }
    // The text of the last visit, drawn with 0.9999, can still be read after exit().
    EXPECT_EQ(greetingText(), "Best prices!");
}

TEST_F(ShopSceneTest, LayersAreAddedGreetingFirstAndRaisedShopThenGreeting) {
    start();
    ASSERT_EQ(stage.childCount(), 2u);
    EXPECT_EQ(&stage.childAt(1), &shop.layer());
    EXPECT_FALSE(shop.layer().visible());
    auto& overlay = stage.add<gfx::Container>();
    random.push(0.0);
    shop.enter([] {});
    // Entering raises the shop and then the greeting, which pushes the overlay down to index 0.
    EXPECT_EQ(&stage.childAt(2), &shop.greeting().layer());
    EXPECT_EQ(&stage.childAt(1), &shop.layer());
    overlay.bringToFront();
    shop.bringDialogueToFront();
    EXPECT_EQ(&stage.childAt(2), &shop.greeting().layer());

    // 80 frames are 4000 ms, well past the 1900 ms after which this greeting gives way to the
    // carousel.
    frames(80, 50);
    overlay.bringToFront();
    shop.bringDialogueToFront();  // hidden: stays below
    EXPECT_EQ(&stage.childAt(2), &overlay);
}

TEST_F(ShopSceneTest, ExitHidesEverythingAndDropsAGreetingInProgress) {
    start();
    random.push(0.0);
    shop.enter([] {});
    frames(3, 50);
    shop.exit();
    EXPECT_FALSE(shop.isActive());
    EXPECT_EQ(shop.shopState(), ShopState::Idle);
    EXPECT_FALSE(shop.layer().visible());
    EXPECT_FALSE(shop.greeting().visible());
    // Long enough for the whole greeting to have run: a typing timer left alive would add clicks
    // or open the carousel.
    frames(80, 50);
    EXPECT_EQ(shop.shopState(), ShopState::Idle);
    EXPECT_EQ(clicks(), 3);
}

TEST_F(ShopSceneTest, TheExitButtonComesOnlyWithTheCarouselAndStaysAwayWhileTheUIIsHidden) {
    start();
    random.push(0.0);
    shop.enter([this] { ++exits; });
    EXPECT_EQ(press(EXIT), PressResult::DragWanted);  // no way out during the greeting
    EXPECT_EQ(press({120, 160}), PressResult::DragWanted) << "the greeting box moves the window";
    // Hidden while the greeting still runs, so opening the carousel must not bring the button
    // back.
    shop.setExitButtonVisible(false);
    frames(80, 50);
    ASSERT_EQ(shop.shopState(), ShopState::Carousel);
    EXPECT_EQ(press(EXIT), PressResult::DragWanted);
    shop.setExitButtonVisible(true);
    EXPECT_EQ(press(EXIT), PressResult::Taken);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace velmor::test
