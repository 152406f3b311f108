#pragma once

#include <array>

namespace velmor {

struct EnemyProfile {
    int id;
    int spawnWeight;    // relative chance of being chosen
    double loseChance;  // probability that the player loses the battle
    int rewardMin, rewardMax;
    double jackpotChance;
    int jackpotMin, jackpotMax;
    int penaltyMin, penaltyMax;
};

inline constexpr std::array<EnemyProfile, 5> ENEMY_PROFILES{{
    {1, 35, 0.05, 10, 30, 0.01, 500, 1000, 5, 15},
    {2, 28, 0.10, 20, 50, 0.01, 500, 1000, 10, 25},
    {3, 20, 0.15, 40, 80, 0.02, 500, 1000, 15, 35},
    {4, 12, 0.20, 60, 120, 0.03, 500, 1000, 25, 50},
    {5, 5, 0.30, 100, 200, 0.05, 1000, 2000, 40, 80},
}};

// The row of an enemy id 1 to 5.
constexpr const EnemyProfile& enemyProfile(int id) {
    return ENEMY_PROFILES.at(static_cast<std::size_t>(id - 1));
}

}  // namespace velmor
