#pragma once

#include <functional>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/runtime/HostBridge.hpp"
#include "frontend/ui/ToggleRow.hpp"
#include "frontend/ui/UISoundButtons.hpp"

namespace velmor {

// The settings menu: a three-bar icon in the bottom-left corner that opens a dark panel over the whole
// canvas with SOUND, VOLUME, ON TOP, HIDE UI and AUTOSTART. Every change applies at once and the first
// three are stored; HIDE UI lasts until the program ends; AUTOSTART is the system's own record of whether
// the session starts the program. The panel is built afresh on each opening, with the window's real
// always-on-top state and the real AUTOSTART, and a press anywhere but on a row (or on the icon) closes it.
//
//   UISettings settings(app.stage(), app.fonts(), app.host(), soundManager, saveDataManager, soundButtons);
//   co_await settings.init();   // puts the window on top if so stored, then appends the icon's layer
class UISettings final : public SettingsMenu {
public:
    UISettings(gfx::Node& stage, gfx::Fonts& fonts, HostBridge& host, SoundSystem& soundManager,
               SaveDataManager& saveDataManager, UISoundButtons& soundButtons);

    Task<void> init() override;
    // Asks the host whether the window is on top and whether the program starts at log-in, then lays the
    // panel over everything drawn so far.
    Task<void> openOverlay();
    void closeOverlay();
    // Raises the icon; an open panel stays where it is.
    void bringToFront() override;
    // Without its bars the icon can still be pressed, so the panel stays within reach.
    void setIconVisible(bool visible) override;
    void setOnHideUIChange(std::function<void(bool hidden)> onHideUIChange) override {
        onHideUIChange_ = std::move(onHideUIChange);
    }

    bool isOpen() const { return overlay_ != nullptr; }
    bool isHidingUI() const { return hideUI_; }
    const gfx::Container& iconLayer() const { return *iconLayer_; }
    const gfx::Graphics& gear() const { return *gear_; }
    // The open panel's layer, or nothing.
    const gfx::Container* overlay() const { return overlay_; }

private:
    void buildIcon();
    void buildPanel();
    void changeSound(bool soundOn);
    void changeVolume(double volume);
    Task<void> changeAlwaysOnTop(bool onTop);
    Task<void> changeAutostart(bool autostart);
    void changeHideUI(bool hidden);

    gfx::Node& stage_;
    gfx::Fonts& fonts_;
    HostBridge& host_;
    SoundSystem& soundManager_;
    SaveDataManager& saveDataManager_;
    UISoundButtons& soundButtons_;

    gfx::Container* iconLayer_ = nullptr;
    gfx::Graphics* gear_ = nullptr;
    gfx::Container* overlay_ = nullptr;
    ToggleRow* autostartRow_ = nullptr;  // while the panel is open
    bool opening_ = false;
    bool alwaysOnTop_ = false;
    bool hideUI_ = false;
    bool autostart_ = false;
    std::function<void(bool)> onHideUIChange_;
};

}  // namespace velmor
