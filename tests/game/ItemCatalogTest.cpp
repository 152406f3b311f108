/*
 * Checks how save data is turned into the items a player owns, their counts and the order they are
 * drawn in.
 */
#include "frontend/game/ItemCatalog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor {
namespace {

// Keeps the order of the input, which is what the drawing-order test compares. The pointers must
// not be null.
std::vector<std::string> idsOf(const std::vector<const ItemDef*>& items) {
    std::vector<std::string> ids;
    for (const ItemDef* item : items) ids.emplace_back(item->id);
    return ids;
}

TEST(ItemCatalog, EverythingOwnedDrawsBottomToTopByZThenCatalogOrder) {
    SaveData data;
    data.purchasedItems = {"skateboard", "figure", "doll", "pc", "radio"};
    data.itemQuantities = {{"power_cell", 3}};
    EXPECT_EQ(idsOf(ownedItemsInDrawingOrder(data)),
              (std::vector<std::string>{"radio", "pc", "doll", "skateboard", "figure", "power_cell"}));
}

// Power cells count solely through their quantity and the other items here solely through the
// purchase list, so an entry in the wrong collection gives nothing. The indexes 0 and 3 depend on
// the catalog's order and must follow if it changes.
TEST(ItemCatalog, OwnershipIgnoresStrayDuplicateAndWrongCollectionEntries) {
    SaveData data;
    data.purchasedItems = {"doll", "doll", "unicorn", "power_cell"};
    data.itemQuantities = {{"power_cell", 0}, {"radio", 4}, {"ghost", 2}};
    EXPECT_EQ(idsOf(ownedItemsInDrawingOrder(data)), (std::vector<std::string>{"doll"}));
    EXPECT_EQ(ownedCount(ITEM_CATALOG[3], data), 1);  // the doll, listed twice
    EXPECT_EQ(ownedCount(ITEM_CATALOG[0], data), 0);  // power cells counted 0, listed in the wrong place

    data.itemQuantities["power_cell"] = -2;  // a hand-edited count below zero owns nothing
    EXPECT_EQ(ownedCount(ITEM_CATALOG[0], data), 0);
    data.itemQuantities["power_cell"] = 2;
    EXPECT_EQ(ownedCount(ITEM_CATALOG[0], data), 2);
}

}  // namespace
}  // namespace velmor
