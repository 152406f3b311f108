#pragma once

#include <filesystem>

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

// The coin balance and the battery level in the top-left corner of every scene. Counts balance changes
// up or down with a coin sound, cycles the bars while charging, and blinks the battery line when the
// room refuses to let the girl leave.
//
//   UIStatus status(app.stage(), app.fonts(), app.assets());
//   status.setSoundManager(soundManager);   // optional: without it no coin sound plays
//   status.init();                          // appends the overlay's layer to the stage
//
// `stage` is the layer the overlay's layer is appended to; `assets` is the folder holding
// "sound/get_coins.mp3" and "sound/lose_coins.mp3". Call `init` before anything else.
class UIStatus final : public StatusDisplay {
public:
    static constexpr double CHARGING_ANIM_SPEED = 300;  // milliseconds per charge step
    static constexpr double FLASH_SPEED = 100;          // milliseconds per blink step
    static constexpr int FLASH_TIMES = 6;               // blink steps per sequence
    static constexpr double COUNT_SPEED = 500;          // coins per second

    UIStatus(gfx::Node& stage, gfx::Fonts& fonts, std::filesystem::path assets);

    void setSoundManager(SoundSystem& soundManager) { soundManager_ = &soundManager; }

    void init() override;
    // Shows the balance at once, without counting or sound.
    void setCurrency(long long balance) override;
    // Clamped to 0..100.
    void setBattery(int level) override;
    void setCharging(bool charging) override;
    // Starts the six blink steps, over again if they are running.
    void flashLowBattery() override;
    // Counts to the settled balance plus `change` (plus any change still being counted), with the gain
    // sound for a positive change and the loss sound otherwise.
    void animateCurrencyChange(long long change, Callback onComplete) override;
    void update(double deltaTime) override;
    void bringToFront() override;
    void setVisible(bool visible) override;

    const gfx::Container& container() const { return *container_; }
    const gfx::Text& currencyText() const { return *currencyText_; }
    const gfx::Text& batteryText() const { return *batteryText_; }
    long long currency() const { return currency_; }
    bool isCounting() const { return isCounting_; }

private:
    void advanceCount(double seconds);
    void advanceFlash(double milliseconds);
    void advanceCharging(double milliseconds);
    void showCurrency(long long value);
    void showBattery();
    void playCoinSound(long long change);

    gfx::Node& stage_;
    gfx::Fonts& fonts_;
    std::filesystem::path gainSound_;
    std::filesystem::path lossSound_;
    SoundSystem* soundManager_ = nullptr;

    gfx::Container* container_ = nullptr;
    gfx::Text* currencyText_ = nullptr;
    gfx::Text* batteryText_ = nullptr;

    long long currency_ = 0;
    int batteryLevel_ = 100;
    bool isCharging_ = false;
    int chargingAnimFrame_ = 0;
    double chargingAnimTimer_ = 0;
    bool isFlashing_ = false;
    int flashCount_ = 0;
    double flashTimer_ = 0;
    long long targetCurrency_ = 0;
    double displayCurrency_ = 0;
    bool isCounting_ = false;
    Callback onCountComplete_;
};

}  // namespace velmor
