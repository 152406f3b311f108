/*
 * Checks offerFor, which turns a catalog item and the save data into what the shop displays: price
 * line, colours, button label and whether BUY can be pressed. One table holds the situations, and
 * a loop compares each resulting offer with its row field by field. No store or scene is involved,
 * as the record is built in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/scenes/shop/ItemOffer.hpp"

namespace velmor {
namespace {

constexpr std::uint32_t YELLOW = 0xFFFF00;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREY = 0x888888;

// These three helpers depend on catalog positions, so reordering the catalog would change which
// item a row tests.
const ItemDef& powerCell() {
    return ITEM_CATALOG[0];
}
const ItemDef& radio() {
    return ITEM_CATALOG[1];
}
const ItemDef& pc() {
    return ITEM_CATALOG[2];
}

struct OfferCase {
    const char* situation;
    const ItemDef& item;
    SaveData data;
    std::string priceText;
    std::uint32_t priceColor;
    std::string buyLabel;
    std::uint32_t labelColor;
    bool buyable;
};

// Fills the fields the table varies and leaves the rest of the record at its defaults.
SaveData holding(std::int64_t currency, std::vector<std::string> purchased = {},
                 std::map<std::string, int> quantities = {}) {
    SaveData data;
    data.currency = currency;
    data.purchasedItems = std::move(purchased);
    data.itemQuantities = std::move(quantities);
    return data;
}

TEST(ItemOfferTest, PriceLineLabelColoursAndPressabilityFollowTheBalanceAndBelongings) {
    // 499 against a price of 500 is refused and exactly 500 is enough. SOLD takes precedence over
    // a lack of money, as with the PC at balance 0. Ownership follows the item's kind: power_cell
    // among the purchases does not sell it out, and a count of 4 for the radio neither marks it
    // sold nor adds (x4).
    const OfferCase cases[] = {
        {"stackable, none owned", powerCell(), holding(1000), "\u00A5$500", YELLOW, "BUY", RED, true},
        {"stackable, an entry of 0", powerCell(), holding(1000, {}, {{"power_cell", 0}}), "\u00A5$500",
         YELLOW, "BUY", RED, true},
        {"stackable, three owned", powerCell(), holding(1000, {}, {{"power_cell", 3}}), "\u00A5$500 (x3)",
         YELLOW, "BUY", RED, true},
        {"stackable, unaffordable", powerCell(), holding(499, {}, {{"power_cell", 2}}), "\u00A5$500 (x2)",
         RED, "BUY", GREY, false},
        {"balance exactly the price", powerCell(), holding(500), "\u00A5$500", YELLOW, "BUY", RED, true},
        {"stackable id among the one-off items", powerCell(), holding(0, {"power_cell"}), "\u00A5$500", RED,
         "BUY", GREY, false},
        {"one-off, not owned", radio(), holding(1000), "\u00A5$1000", YELLOW, "BUY", RED, true},
        {"one-off, unaffordable, no separators", pc(), holding(249999), "\u00A5$250000", RED, "BUY", GREY,
         false},
        {"one-off, owned", radio(), holding(5000, {"doll", "radio"}), "SOLD", GREY, "SOLD", GREY, false},
        {"one-off, owned and unaffordable", pc(), holding(0, {"pc"}), "SOLD", GREY, "SOLD", GREY, false},
        {"one-off with a stray count", radio(), holding(1000, {}, {{"radio", 4}}), "\u00A5$1000", YELLOW,
         "BUY", RED, true},
    };
    for (const OfferCase& expected : cases) {
        // Names the row in a failure message, since the rows share the same expectations below.
        SCOPED_TRACE(expected.situation);
        const ItemOffer offer = offerFor(expected.item, expected.data);
        EXPECT_EQ(offer.priceText, expected.priceText);
        EXPECT_EQ(offer.priceColor, expected.priceColor);
        EXPECT_EQ(offer.buyLabel, expected.buyLabel);
        EXPECT_EQ(offer.labelColor, expected.labelColor);
        EXPECT_EQ(offer.buyable, expected.buyable);
    }
}

}  // namespace
}  // namespace velmor
