/*
 * Turns an item and the save record into the texts, colours and pressable state of its offer,
 * changing neither.
 */
#include "frontend/scenes/shop/ItemOffer.hpp"

namespace velmor {
namespace {

// Yen sign (U+00A5), then dollar sign.
constexpr std::string_view CURRENCY_MARK = "\u00A5$";

}  // namespace

ItemOffer offerFor(const ItemDef& item, const SaveData& data) {
    if (!item.stackable && isOwned(item, data)) {
        return {"SOLD", ItemOffer::GREYED, "SOLD", ItemOffer::GREYED, false};
    }
    std::string price(CURRENCY_MARK);
    price += std::to_string(item.price);
    // A stackable item priced 50 with three owned ends in "50 (x3)"; with none owned it is just
    // the mark and "50".
    if (item.stackable) {
        if (const int count = ownedCount(item, data); count > 0) {
            price += " (x" + std::to_string(count) + ")";
        }
    }
    const bool affordable = data.currency >= item.price;
    return {std::move(price), affordable ? ItemOffer::AFFORDABLE_PRICE : ItemOffer::UNAFFORDABLE, "BUY",
            affordable ? ItemOffer::BUY_ENABLED : ItemOffer::GREYED, affordable};
}

}  // namespace velmor
