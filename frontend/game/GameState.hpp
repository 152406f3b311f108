/*
 * Gives each game state a fixed text name and finds the state for a name by searching through
 * `name` itself, so the two directions cannot disagree.
 */
#pragma once

#include <optional>
#include <string_view>

namespace velmor {

enum class GameState { Idle, Active, IdleScene, DialogueScene, BattleScene, RoomScene, ShopScene };

constexpr std::string_view name(GameState state) {
    switch (state) {
        case GameState::Idle:
            return "IDLE";
        case GameState::Active:
            return "ACTIVE";
        case GameState::IdleScene:
            return "IDLE_SCENE";
        case GameState::DialogueScene:
            return "DIALOGUE_SCENE";
        case GameState::BattleScene:
            return "BATTLE_SCENE";
        case GameState::RoomScene:
            return "ROOM_SCENE";
        case GameState::ShopScene:
            return "SHOP_SCENE";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "IDLE";
}

constexpr std::optional<GameState> gameStateNamed(std::string_view text) {
    // A new state must also be listed here, or its name is never found; the match is exact, so
    // "idle" gives nullopt.
    for (GameState state :
         {GameState::Idle, GameState::Active, GameState::IdleScene, GameState::DialogueScene,
          GameState::BattleScene, GameState::RoomScene, GameState::ShopScene}) {
        if (name(state) == text) return state;
    }
    return std::nullopt;
}

// The scene states, whose names end in "SCENE".
constexpr bool isScene(GameState state) {
    return state != GameState::Idle && state != GameState::Active;
}

}  // namespace velmor
