#include "frontend/scenes/shop/ShopTill.hpp"

#include <exception>
#include <string>

#include "frontend/game/SaveDataManager.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"

namespace velmor {
namespace {

// The record has taken the change either way; a write the host refuses must not stop the sale.
Task<void> keepGoing(Task<void> write) {
    try {
        co_await std::move(write);
    } catch (...) {
        logFailure("purchase not saved", std::current_exception());
    }
}

}  // namespace

ShopTill::ShopTill(SaveDataManager& saveDataManager) : saveDataManager_(saveDataManager) {}

bool ShopTill::sell(const ItemDef& item, Callback onSold) {
    if (busy_) return false;
    const SaveData& data = saveDataManager_.getData();
    if (data.currency < item.price || (!item.stackable && isOwned(item, data))) return false;
    busy_ = true;
    spawn(store(item, std::move(onSold)), logFailureAs("purchase failed"));
    return true;
}

Task<void> ShopTill::store(const ItemDef& item, Callback onSold) {
    co_await keepGoing(saveDataManager_.setCurrency(saveDataManager_.getData().currency - item.price));
    co_await keepGoing(recordItem(item));
    if (status_ != nullptr) status_->animateCurrencyChange(-item.price, nullptr);
    busy_ = false;
    if (onSold) onSold();
}

// A stackable item is counted, any other listed once.
Task<void> ShopTill::recordItem(const ItemDef& item) {
    const std::string id(item.id);
    if (item.stackable) return saveDataManager_.addItemQuantity(id, 1);
    return saveDataManager_.addPurchasedItem(id);
}

}  // namespace velmor
