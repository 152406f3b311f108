#include "frontend/game/SaveDataManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace velmor {

namespace {

// Each decoder changes `out` only when the stored value can stand for the field. A hand-edited file may
// hold a whole number as a float ("12.0"); it counts as that number. Lists and maps keep their valid
// elements and skip the others, so one bad entry does not cost the rest.
bool decode(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

bool decode(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

template <typename Integer>
bool decodeInteger(const Json& value, Integer& out) {
    using Limits = std::numeric_limits<Integer>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<Integer>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < Limits::min() || number > Limits::max()) return false;
        out = static_cast<Integer>(number);
        return true;
    }
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    // The range as doubles: the lowest value is a power of two and exact, the highest is not, so the
    // bound above is the first value out of range.
    const double lowest = static_cast<double>(Limits::min());
    if (number != std::trunc(number) || !(number >= lowest) || !(number < -lowest)) return false;
    out = static_cast<Integer>(number);
    return true;
}

bool decode(const Json& value, std::int64_t& out) {
    return decodeInteger(value, out);
}

bool decode(const Json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    std::vector<std::string> list;
    for (const auto& element : value) {
        if (!element.is_string()) continue;
        auto id = element.get<std::string>();
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(std::move(id));
    }
    out = std::move(list);
    return true;
}

bool decode(const Json& value, std::map<std::string, int>& out) {
    if (!value.is_object()) return false;
    std::map<std::string, int> counts;
    for (const auto& [key, count] : value.items()) {
        int decoded = 0;
        if (decodeInteger(count, decoded)) counts.emplace(key, decoded);
    }
    out = std::move(counts);
    return true;
}

// One key of the record: its name in the store and how its value goes to and from JSON.
struct SaveField {
    const char* key;
    Json (*encode)(const SaveData& data);
    bool (*decode)(const Json& value, SaveData& data);
    void (*reset)(SaveData& data);
};

template <auto Member>
constexpr SaveField field(const char* key) {
    return {key, [](const SaveData& data) { return Json(data.*Member); },
            [](const Json& value, SaveData& data) { return decode(value, data.*Member); },
            [](SaveData& data) { data.*Member = SaveData{}.*Member; }};
}

// In the order `init` reads them.
const std::array<SaveField, 8> FIELDS = {
    field<&SaveData::stamina>("stamina"),
    field<&SaveData::currency>("currency"),
    field<&SaveData::soundEnabled>("soundEnabled"),
    field<&SaveData::volume>("volume"),
    field<&SaveData::alwaysOnTop>("alwaysOnTop"),
    field<&SaveData::purchasedItems>("purchasedItems"),
    field<&SaveData::itemQuantities>("itemQuantities"),
    field<&SaveData::tetrisHighScore>("tetrisHighScore"),
};

Json defaultsAsJson() {
    const SaveData fresh;
    Json defaults = Json::object();
    for (const auto& saveField : FIELDS) defaults[saveField.key] = saveField.encode(fresh);
    return defaults;
}

Task<void> nothingToWrite() {
    co_return;
}

}  // namespace

Task<std::reference_wrapper<SaveData>> SaveDataManager::init() {
    Json options = {{"autoSave", true}, {"defaults", defaultsAsJson()}};
    const std::int64_t rid = co_await bridge_.storeLoad(STORE_PATH, std::move(options));
    rid_ = rid;
    for (const auto& saveField : FIELDS) {
        const std::optional<Json> stored = co_await bridge_.storeGet(rid, saveField.key);
        if (!stored || stored->is_null() || !saveField.decode(*stored, data_)) saveField.reset(data_);
    }
    co_return std::ref(data_);
}

Task<void> SaveDataManager::setStamina(double stamina) {
    data_.stamina = stamina;
    return write("stamina", stamina);
}

Task<void> SaveDataManager::setCurrency(std::int64_t currency) {
    data_.currency = currency;
    return write("currency", currency);
}

Task<void> SaveDataManager::setSoundEnabled(bool soundEnabled) {
    data_.soundEnabled = soundEnabled;
    return write("soundEnabled", soundEnabled);
}

Task<void> SaveDataManager::setVolume(double volume) {
    data_.volume = volume;
    return write("volume", volume);
}

Task<void> SaveDataManager::setAlwaysOnTop(bool alwaysOnTop) {
    data_.alwaysOnTop = alwaysOnTop;
    return write("alwaysOnTop", alwaysOnTop);
}

Task<void> SaveDataManager::addPurchasedItem(const std::string& itemId) {
    if (hasPurchasedItem(itemId)) return nothingToWrite();
    data_.purchasedItems.push_back(itemId);
    return write("purchasedItems", data_.purchasedItems);
}

bool SaveDataManager::hasPurchasedItem(const std::string& itemId) const {
    return std::find(data_.purchasedItems.begin(), data_.purchasedItems.end(), itemId) !=
           data_.purchasedItems.end();
}

int SaveDataManager::getItemQuantity(const std::string& itemId) const {
    const auto it = data_.itemQuantities.find(itemId);
    return it == data_.itemQuantities.end() ? 0 : it->second;
}

Task<void> SaveDataManager::addItemQuantity(const std::string& itemId, int amount) {
    data_.itemQuantities[itemId] += amount;
    return write("itemQuantities", data_.itemQuantities);
}

Task<void> SaveDataManager::setTetrisHighScore(std::int64_t score) {
    if (score <= data_.tetrisHighScore) return nothingToWrite();
    data_.tetrisHighScore = score;
    return write("tetrisHighScore", score);
}

// The value is taken at the call, so a later change of the record cannot slip into this write.
Task<void> SaveDataManager::write(std::string key, Json value) {
    if (!rid_) throw std::logic_error("The save data has not been opened");
    co_await bridge_.storeSet(*rid_, std::move(key), std::move(value));
}

}  // namespace velmor
