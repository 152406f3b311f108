#pragma once

#include "frontend/game/GameParts.hpp"
#include "frontend/game/ItemCatalog.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

class SaveDataManager;

// Sells catalog items for the coins of the save record. A sale lowers the balance, records the item and
// has the status overlay count the price down; both are stored before the till takes the next sale, so
// a second press during a slow store write can neither charge twice nor hand out a second item.
//
//   ShopTill till(saveDataManager);
//   till.setUIStatus(status);                    // optional: without it nothing is counted on screen
//   till.sell(item, [this] { refresh(); });       // false when refused or still busy
class ShopTill {
public:
    explicit ShopTill(SaveDataManager& saveDataManager);
    ShopTill(const ShopTill&) = delete;
    ShopTill& operator=(const ShopTill&) = delete;

    void setUIStatus(StatusDisplay& status) { status_ = &status; }

    // Refused (false, nothing changes) while an earlier sale is being stored, when the balance is below
    // the price, or when a one-off item is owned already. `onSold` runs once the sale is stored; a write
    // the host refuses is logged, and the record keeps the sale.
    bool sell(const ItemDef& item, Callback onSold);
    bool busy() const { return busy_; }

private:
    Task<void> store(const ItemDef& item, Callback onSold);
    Task<void> recordItem(const ItemDef& item);

    SaveDataManager& saveDataManager_;
    StatusDisplay* status_ = nullptr;
    bool busy_ = false;
};

}  // namespace velmor
