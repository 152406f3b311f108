#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmor {

// The one in-memory save record; each field is saved under its own name. The initialisers are the
// values of a first start.
struct SaveData {
    double stamina = 100;  // battery level, 0 to 100
    std::int64_t currency = 0;
    bool soundEnabled = true;
    double volume = 0.8;  // 0 to 1
    bool alwaysOnTop = false;
    std::vector<std::string> purchasedItems;    // non-stackable item ids in purchase order, no duplicates
    std::map<std::string, int> itemQuantities;  // stackable item id -> count
    std::int64_t tetrisHighScore = 0;
};

}  // namespace velmor
