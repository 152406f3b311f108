#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/ItemCatalog.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"
#include "frontend/scenes/common/ExitButton.hpp"
#include "frontend/scenes/room/RoomItems.hpp"
#include "frontend/scenes/room/RoomPicture.hpp"
#include "frontend/scenes/room/RoomRadio.hpp"
#include "frontend/scenes/room/RoomRainSound.hpp"
#include "frontend/world/RainStreaks.hpp"

namespace velmor {

class SaveDataManager;
class SoundManager;

// The girl's room, where the battery charges (the director charges it; the room only shows it): the
// animated room with rain behind its window, the room's own rain sound, the items she owns, and the exit
// button. A power cell gives 20 points at once, the radio plays music, the PC opens the mini-game.
//
//   RoomScene room(app.stage(), app.textures(), app.fonts(), app.assets(), random);
//   room.setSoundManager(soundManager);       // optional: without it the room is silent
//   room.setSaveDataManager(saveData);
//   co_await room.init();                     // appends the hidden room layer to the stage
//   room.enter([] { /* the user asks to leave */ });
//
// `assets` is the folder holding "room/background.png", "room/main.png", the item pictures and the room's
// sounds.
class RoomScene final : public RoomStage {
public:
    static constexpr int FRAME_COUNT = 37;
    static constexpr double FRAME_DURATION = 1000.0 / 6;  // milliseconds
    static constexpr double FRAME_WIDTH = 240;
    static constexpr double FRAME_HEIGHT = 192;
    static constexpr double POWER_CELL_CHARGE = 20;
    static constexpr double EXIT_X = 8;
    static constexpr double EXIT_Y = 30;

    RoomScene(gfx::Node& stage, gfx::TextureCache& textures, gfx::Fonts& fonts, std::filesystem::path assets,
              Random& random);
    RoomScene(const RoomScene&) = delete;
    RoomScene& operator=(const RoomScene&) = delete;

    void setSoundManager(SoundManager& soundManager);
    void setSaveDataManager(SaveDataManager& saveDataManager) { saveDataManager_ = &saveDataManager; }

    // Fails with the first room picture that cannot be read.
    Task<void> init() override;
    void setUIStatus(StatusDisplay& status) override { uiStatus_ = &status; }
    void setOnStaminaChange(std::function<void(double level)> onStaminaChange) override {
        onStaminaChange_ = std::move(onStaminaChange);
    }
    void setOnTetrisStart(Callback onTetrisStart) override { onTetrisStart_ = std::move(onTetrisStart); }

    void enter(Callback onExit) override;
    void exit() override;
    void update(double deltaTime) override;
    void updateVolume() override;
    bool isActive() const { return active_; }
    void setExitButtonVisible(bool visible) override;

    const gfx::Container& container() const { return *container_; }
    int currentFrame() const { return currentFrame_; }
    const RainStreaks& rain() const { return *rain_; }
    const RoomPicture& picture() const { return *picture_; }
    const RoomItems& items() const { return *items_; }
    const RoomRadio& radio() const { return radio_; }
    const RoomRainSound& rainSound() const { return rainSound_; }

private:
    void useItem(const ItemDef& item);
    Task<void> usePowerCell(const ItemDef& powerCell);

    gfx::Node& stage_;
    gfx::TextureCache& textures_;
    gfx::Fonts& fonts_;
    Random& random_;
    std::filesystem::path coinSound_;
    SoundManager* soundManager_ = nullptr;
    SaveDataManager* saveDataManager_ = nullptr;
    StatusDisplay* uiStatus_ = nullptr;
    std::function<void(double)> onStaminaChange_;
    Callback onTetrisStart_;
    Callback onExit_;

    gfx::Container* container_ = nullptr;
    std::optional<RainStreaks> rain_;
    std::optional<RoomPicture> picture_;
    std::optional<RoomItems> items_;
    std::optional<ExitButton> exitButton_;
    RoomRainSound rainSound_;
    RoomRadio radio_;

    bool active_ = false;
    int currentFrame_ = 0;
    double frameTimer_ = 0;  // milliseconds
    bool usingPowerCell_ = false;
};

}  // namespace velmor
