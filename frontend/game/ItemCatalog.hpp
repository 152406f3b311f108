#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "frontend/game/SaveData.hpp"

// The six things the shop sells and the room shows, in browsing order. Ownership lives in the save data:
// a stackable item is counted in `itemQuantities`, any other is listed in `purchasedItems`.
namespace velmor {

// Where an item stands in the room: its picture is scaled into the rectangle; a higher `z` draws later.
struct RoomDisplay {
    int x, y, width, height, z;
};

struct ItemDef {
    std::string_view id;
    std::string_view name;
    int price;
    std::string_view sprite;  // under the assets folder; the shop shows it at its own size
    bool stackable;
    RoomDisplay roomDisplay;
};

inline constexpr std::array<ItemDef, 6> ITEM_CATALOG{{
    {"power_cell", "Power Cell", 500, "items/power_cell.png", true, {68, 116, 18, 12, 100}},
    {"radio", "Radio", 1000, "items/radio.png", false, {76, 98, 29, 28, 0}},
    {"pc", "PC", 250000, "items/pc.png", false, {22, 89, 38, 38, 0}},
    {"doll", "Doll", 300, "items/doll.png", false, {185, 115, 25, 30, 0}},
    {"figure", "Figure", 1000, "items/figure.png", false, {57, 95, 19, 33, 90}},
    {"skateboard", "Skateboard", 3000, "items/skateboard.png", false, {49, 168, 53, 17, 0}},
}};

// How many the player has: a stackable item's stored count (never below 0), otherwise 1 once bought.
int ownedCount(const ItemDef& item, const SaveData& data);
bool isOwned(const ItemDef& item, const SaveData& data);

// The owned items in the order the room draws them, bottom first: catalog order, stably sorted by `z`.
std::vector<const ItemDef*> ownedItemsInDrawingOrder(const SaveData& data);

}  // namespace velmor
