#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frontend/runtime/HostBridge.hpp"
#include "frontend/game/SaveData.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The front end's only access to the save file: opens the host's store once, reads every key into one
// record and writes each change through to the store as it is made (the host's automatic saving brings
// it to the file).
//
// Setters change the record at the call; the returned task sends the write when it starts (await or
// spawn it) and completes once the store has taken it, or fails with the host's error.
class SaveDataManager {
public:
    static constexpr const char* STORE_PATH = "save-data.json";

    explicit SaveDataManager(HostBridge& bridge) : bridge_(bridge) {}
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Opens the store and reads the keys one after the other; a key that is missing, null or of the
    // wrong type takes its default. Fails with the host's error when the store cannot be opened.
    Task<std::reference_wrapper<SaveData>> init();
    // The record itself: whoever holds it sees every later change.
    SaveData& getData() { return data_; }

    Task<void> setStamina(double stamina);
    Task<void> setCurrency(std::int64_t currency);
    Task<void> setSoundEnabled(bool soundEnabled);
    Task<void> setVolume(double volume);
    Task<void> setAlwaysOnTop(bool alwaysOnTop);
    // Writes nothing when the item is already owned.
    Task<void> addPurchasedItem(const std::string& itemId);
    bool hasPurchasedItem(const std::string& itemId) const;
    // 0 when the item has no entry.
    int getItemQuantity(const std::string& itemId) const;
    // Adds `amount` (may be negative, no bound); an entry that reaches 0 stays in the map.
    Task<void> addItemQuantity(const std::string& itemId, int amount = 1);
    std::int64_t getTetrisHighScore() const { return data_.tetrisHighScore; }
    // Writes only a new best score.
    Task<void> setTetrisHighScore(std::int64_t score);

private:
    Task<void> write(std::string key, Json value);

    HostBridge& bridge_;
    SaveData data_;
    std::optional<std::int64_t> rid_;
};

}  // namespace velmor
