#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/game/ItemCatalog.hpp"
#include "frontend/game/SaveData.hpp"

namespace velmor {

// How the shop offers one item: its price line, the BUY button's label and whether BUY can be pressed.
struct ItemOffer {
    static constexpr std::uint32_t AFFORDABLE_PRICE = 0xFFFF00;
    static constexpr std::uint32_t UNAFFORDABLE = 0xFF0000;
    static constexpr std::uint32_t BUY_ENABLED = 0xFF0000;
    static constexpr std::uint32_t GREYED = 0x888888;

    std::string priceText;
    std::uint32_t priceColor;
    std::string_view buyLabel;
    std::uint32_t labelColor;
    bool buyable;
};

// The offer of `item` to a player whose balance and belongings are `data` as they stand now. An item
// is affordable when the balance reaches its price; a one-off item already owned is "SOLD".
ItemOffer offerFor(const ItemDef& item, const SaveData& data);

}  // namespace velmor
