/*
 * Keeps the sound system, the drawn button and the stored choice in step. A press flips the sound
 * system first, and the state it returns drives both the redraw and the save. The nodes are made
 * in init, which has to run before the methods that use them.
 */
#include "frontend/ui/UISoundButtons.hpp"

#include "bridge/Canvas.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"

namespace velmor {
namespace {

constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREY = 0x444444;
constexpr double BUTTON_SIZE = 16;
// Comes to 218, which leaves 6 pixels between the button's right edge and x = 240.
constexpr double BUTTON_X = 240 - 6 - BUTTON_SIZE;
constexpr double BUTTON_Y = bridge::CANVAS_HEIGHT - 6 - BUTTON_SIZE;

}  // namespace

UISoundButtons::UISoundButtons(gfx::Node& stage, gfx::Fonts& fonts, SoundSystem& soundManager,
                               SaveDataManager& saveDataManager)
    : stage_(stage), fonts_(fonts), soundManager_(soundManager), saveDataManager_(saveDataManager) {}

Task<void> UISoundButtons::init() {
    soundButton_ = &stage_.add<gfx::Container>();
    soundButton_->setPosition(BUTTON_X, BUTTON_Y);
    bg_ = &soundButton_->add<gfx::Graphics>();
    label_ = &soundButton_->add<gfx::Text>(fonts_, gfx::TextStyle{.size = 9}, "S");
    label_->setAnchor(0.5, 0.5);
    label_->setPosition(BUTTON_SIZE / 2, BUTTON_SIZE / 2);
    updateButtonState(soundManager_.isSoundEnabled());
    soundButton_->onPress([this](const gfx::PointerPress&) { switchSound(); });
    co_return;
}

void UISoundButtons::switchSound() {
    const bool soundOn = soundManager_.toggleSound();
    updateButtonState(soundOn);
    // The save runs on its own after the sound and the button have already changed, so a failed
    // save is logged and undoes neither of them.
    spawn(saveDataManager_.setSoundEnabled(soundOn), logFailureAs("storing the sound switch failed"));
}

void UISoundButtons::updateButtonState(bool soundOn) {
    // Clearing first keeps repeated redraws from piling their shapes on top of each other.
    bg_->clear().roundRect(0, 0, BUTTON_SIZE, BUTTON_SIZE, 3).fill({0x000000, 0.7});
    bg_->stroke(soundOn ? gfx::Stroke{1, RED, 0.8} : gfx::Stroke{1, GREY, 0.4});
    label_->setColor(soundOn ? RED : GREY);
}

void UISoundButtons::bringToFront() {
    soundButton_->bringToFront();
}

void UISoundButtons::setVisible(bool visible) {
    soundButton_->setVisible(visible);
}

}  // namespace velmor
