#include "frontend/scenes/shop/ShopTill.hpp"

#include <string>

#include "frontend/game/SaveDataManager.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"

namespace velmor {
namespace {

// The record has taken the sale either way; a write the host refuses must not stop it.
constexpr const char* NOT_SAVED = "purchase not saved";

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
    co_await keepingOn(saveDataManager_.setCurrency(saveDataManager_.getData().currency - item.price),
                       NOT_SAVED);
    co_await keepingOn(recordItem(item), NOT_SAVED);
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
