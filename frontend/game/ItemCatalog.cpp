/*
 * Works out from the save data what the player owns; `ownedCount` alone chooses between the two
 * stores, and the other functions build on it.
 */
#include "frontend/game/ItemCatalog.hpp"

#include <algorithm>

namespace velmor {

int ownedCount(const ItemDef& item, const SaveData& data) {
    if (item.stackable) {
        const auto entry = data.itemQuantities.find(std::string(item.id));
        return entry == data.itemQuantities.end() ? 0 : std::max(entry->second, 0);
    }
    return std::ranges::find(data.purchasedItems, item.id) != data.purchasedItems.end() ? 1 : 0;
}

bool isOwned(const ItemDef& item, const SaveData& data) {
    return ownedCount(item, data) > 0;
}

std::vector<const ItemDef*> ownedItemsInDrawingOrder(const SaveData& data) {
    std::vector<const ItemDef*> owned;
    for (const ItemDef& item : ITEM_CATALOG) {
        if (isOwned(item, data)) owned.push_back(&item);
    }
    // With all six owned, radio, pc, doll and skateboard (0) keep catalog order, then figure (90),
    // then power_cell (100).
    std::ranges::stable_sort(owned, {}, [](const ItemDef* item) { return item->roomDisplay.z; });
    return owned;
}

}  // namespace velmor
