#pragma once

#include "frontend/game/GameParts.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

// The "S" button in the bottom-right corner: red while the sound is on, grey while it is off. A press
// switches the sound and stores the choice.
//
//   UISoundButtons sound(app.stage(), app.fonts(), soundManager, saveDataManager);
//   co_await sound.init();   // appends the layer, drawn for the sound switch as it is now
class UISoundButtons final : public Overlay {
public:
    UISoundButtons(gfx::Node& stage, gfx::Fonts& fonts, SoundSystem& soundManager,
                   SaveDataManager& saveDataManager);

    Task<void> init() override;
    void bringToFront() override;
    void setVisible(bool visible) override;

    // Flips the sound switch, redraws the button and stores the new choice.
    void switchSound();
    // Redraws the button for the sound being on or off.
    void updateButtonState(bool soundOn);

    const gfx::Container& soundButton() const { return *soundButton_; }
    const gfx::Text& label() const { return *label_; }

private:
    gfx::Node& stage_;
    gfx::Fonts& fonts_;
    SoundSystem& soundManager_;
    SaveDataManager& saveDataManager_;
    gfx::Container* soundButton_ = nullptr;
    gfx::Graphics* bg_ = nullptr;
    gfx::Text* label_ = nullptr;
};

}  // namespace velmor
