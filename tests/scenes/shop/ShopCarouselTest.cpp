/*
 * Operates the shop carousel by pressing points on the stage and checks what it shows, what the
 * record holds and what is written to the store. A press on BUY runs the till's sale, which
 * changes the record, writes it and then refreshes the carousel, so price line and button follow
 * the new balance. Replies can be held back or refused to examine a purchase whose writes are slow
 * or fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/shop/CarouselFixture.hpp"

namespace velmor::test {
namespace {

using gfx::PressResult;

class ShopCarouselTest : public CarouselFixture {
protected:
    // Reads through the carousel each time, so the result follows the browsing and is not a
    // snapshot.
    const ItemDef& shown() const { return carousel->currentItem(); }
    std::string priceLine() const { return carousel->price().text(); }
    std::string buyLabel() const { return carousel->buyButton().label().text(); }
};

TEST_F(ShopCarouselTest, ArrowsBrowseTheSixItemsAndWrapAroundBothWays) {
    start();
    EXPECT_EQ(shown().id, "power_cell");
    // Going left from the first item lands on the last, the skateboard.
    EXPECT_EQ(press(LEFT_ARROW), PressResult::Taken);
    EXPECT_EQ(shown().id, "skateboard");
    EXPECT_EQ(carousel->name().text(), "Skateboard");
    press(RIGHT_ARROW);
    EXPECT_EQ(shown().id, "power_cell");
    for (const char* id : {"radio", "pc", "doll", "figure", "skateboard", "power_cell"}) {
        press(RIGHT_ARROW);
        EXPECT_EQ(shown().id, id);
    }
    // Moves off the first item, so that the reopening below has something to reset.
    press(RIGHT_ARROW);
    carousel->hide();
    carousel->open();  // every opening starts at the first item
    EXPECT_EQ(shown().id, "power_cell");
}

TEST_F(ShopCarouselTest, PictureAtItsOwnSizeCentredOnWholePixelsAndTextsCentred) {
    start();
    // The reference is read again after browsing, so the carousel must reuse this sprite for the
    // next item.
    const gfx::Sprite& picture = carousel->picture();
    EXPECT_EQ(picture.width(), 30);
    EXPECT_EQ(picture.height(), 16);
    // The centre is (120, 75): 120 - 30 / 2 = 105 and 75 - 16 / 2 = 67. For the PC, 120 - 65 / 2 =
    // 87.5 becomes 87, a whole pixel.
    EXPECT_EQ(picture.x(), 105);
    EXPECT_EQ(picture.y(), 67);
    // A text's x is its centre, so half the width is taken off to get the left edge: 120 - 80 / 2
    // = 80.
    EXPECT_EQ(carousel->name().x() - carousel->name().width() / 2, 80);  // "Power Cell", 80 px wide
    press(RIGHT_ARROW);
    press(RIGHT_ARROW);  // the 65 x 64 PC
    EXPECT_EQ(picture.width(), 65);
    EXPECT_EQ(picture.x(), 87);
    EXPECT_EQ(picture.y(), 43);
    EXPECT_EQ(carousel->name().x() - carousel->name().width() / 2, 112);  // "PC"
}

TEST_F(ShopCarouselTest, OnlyTheArrowsAPressableBuyAndTheExitButtonTakePresses) {
    start({{"currency", 100}});
    EXPECT_EQ(press({200, 20}), PressResult::DragWanted);   // the dimmed background
    EXPECT_EQ(press({120, 75}), PressResult::DragWanted);   // the picture
    EXPECT_EQ(press({120, 112}), PressResult::DragWanted);  // the name
    EXPECT_EQ(press(BUY), PressResult::DragWanted);         // grey: 100 coins buy no power cell
    EXPECT_EQ(pointer.cursor(), gfx::Cursor::Default);
    // The press on the grey button did not reach the store.
    EXPECT_TRUE(transport.requestsFor("store.set").empty());
    EXPECT_EQ(press(LEFT_ARROW), PressResult::Taken);
    EXPECT_EQ(pointer.cursor(), gfx::Cursor::Hand);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(press(EXIT), PressResult::Taken);
    EXPECT_EQ(exits, 1);
    carousel->setExitButtonVisible(false);  // the hide-UI setting
    EXPECT_EQ(press(EXIT), PressResult::DragWanted);
}

TEST_F(ShopCarouselTest, TwoPowerCellsFromAThousandLeaveNothingAndACountOfTwoThenBuyIsGrey) {
    start({{"currency", 1000}});
    EXPECT_EQ(priceLine(), "\u00A5$500");
    EXPECT_EQ(press(BUY), PressResult::Taken);
    EXPECT_EQ(priceLine(), "\u00A5$500 (x1)");
    EXPECT_EQ(carousel->price().style().color, 0xFFFF00u);
    press(BUY);
    EXPECT_EQ(record().currency, 0);
    EXPECT_EQ(record().itemQuantities.at("power_cell"), 2);
    EXPECT_EQ(priceLine(), "\u00A5$500 (x2)");
    // Red because the balance of 0 is below 500, although two cells are owned.
    EXPECT_EQ(carousel->price().style().color, 0xFF0000u);
    EXPECT_EQ(carousel->buyButton().label().style().color, 0x888888u);

    EXPECT_EQ(press(BUY), PressResult::DragWanted);
    // Two writes for three presses: 1000 - 500, then 500 - 500.
    EXPECT_EQ(store.writes("currency"), (std::vector<Json>{500, 0}));
    EXPECT_EQ(store.writes("itemQuantities"), (std::vector<Json>{{{"power_cell", 1}}, {{"power_cell", 2}}}));
    EXPECT_EQ(status.changes, (std::vector<long long>{-500, -500}));
}

TEST_F(ShopCarouselTest, ADoublePressDuringASlowStoreWriteBuysOnce) {
    start({{"currency", 5000}});
    transport.hold();
    press(BUY);
    // Still Taken, as the button has not turned grey: 4500 is left, enough for another cell.
    EXPECT_EQ(press(BUY), PressResult::Taken);  // swallowed: the first purchase is still being stored
    transport.release();
    drain();
    EXPECT_EQ(record().currency, 4500);
    EXPECT_EQ(record().itemQuantities.at("power_cell"), 1);
    EXPECT_EQ(store.writes("currency"), std::vector<Json>{4500});
    EXPECT_EQ(status.changes, std::vector<long long>{-500});
    EXPECT_EQ(priceLine(), "\u00A5$500 (x1)");

    press(BUY);  // once stored, the next press buys again
    EXPECT_EQ(record().itemQuantities.at("power_cell"), 2);
}

TEST_F(ShopCarouselTest, AOneOffItemBoughtShowsSoldAndCannotBeBoughtAgain) {
    start({{"currency", 1500}});
    press(RIGHT_ARROW);  // the radio, 1000
    press(BUY);
    EXPECT_EQ(record().purchasedItems, std::vector<std::string>{"radio"});
    EXPECT_EQ(priceLine(), "SOLD");
    EXPECT_EQ(buyLabel(), "SOLD");
    EXPECT_EQ(press(BUY), PressResult::DragWanted);
    // Asks the till directly, past the grey button: the sale itself must refuse an item already
    // owned.
    EXPECT_FALSE(till.sell(ITEM_CATALOG[1], nullptr));
    // The single write is 1500 - 1000; the refused sale added none.
    EXPECT_EQ(store.writes("currency"), std::vector<Json>{500});
    EXPECT_EQ(store.writes("purchasedItems"), std::vector<Json>{Json::array({"radio"})});
}

TEST_F(ShopCarouselTest, AWriteTheHostRefusesStillEndsThePurchaseWithTheRecordKeepingIt) {
    start({{"currency", 1000}});
    transport.on("store.set", [](const Json&) { return bridge::Reply::failure("disk full"); });
    press(BUY);
    // The money stays spent in the record although the store refused the write.
    EXPECT_EQ(record().currency, 500);
    EXPECT_EQ(priceLine(), "\u00A5$500 (x1)");
    // Would be swallowed if the failed write had left the first purchase open.
    press(BUY);
    EXPECT_EQ(record().currency, 0);
    EXPECT_EQ(status.changes, (std::vector<long long>{-500, -500}));
}

}  // namespace
}  // namespace velmor::test
