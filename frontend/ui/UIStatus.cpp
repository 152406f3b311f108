/*
 * Shows two text lines whose values live in plain fields, so that each redraw can be made from
 * those fields alone. The setters change a value at once or start an animation, and update then
 * advances the count, the blink and the charging bars, each with its own progress and running
 * flag. Whatever changes the balance or the bars ends in showCurrency or showBattery, which build
 * the line in a stack buffer. The text nodes exist only after init.
 */
#include "frontend/ui/UIStatus.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "frontend/ui/GroupedNumber.hpp"

namespace velmor {

namespace {

constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t YELLOW = 0xFFFF00;
constexpr std::uint32_t GREEN = 0x00FF00;
// Left bracket, yen sign (U+00A5), dollar sign, right bracket, space.
constexpr std::string_view CURRENCY_PREFIX = "[\u00A5$] ";
// Padded to four characters like the results of barsForLevel, so the closing bracket keeps its
// character position from step to step.
constexpr std::array<std::string_view, 4> CHARGING_BARS{"|   ", "||  ", "||| ", "||||"};

// Each limit belongs to the higher step: 74 gives three bars and 75 four. Only a level below 1
// gives none.
std::string_view barsForLevel(int level) {
    if (level >= 75) return "||||";
    if (level >= 50) return "||| ";
    if (level >= 25) return "||  ";
    if (level >= 1) return "|   ";
    return "    ";
}

// The colour has fewer steps than the bars: 50 and 75 are both green, and a single bar is as red
// as an empty battery.
std::uint32_t colorForLevel(int level) {
    if (level >= 50) return GREEN;
    if (level >= 25) return YELLOW;
    return RED;
}

// Appends `text` to `line` at `length`.
void append(std::span<char> line, std::size_t& length, std::string_view text) {
    // There is no bounds check here, so the caller's buffer must have room for the text.
    std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(length));
    length += text.size();
}

}  // namespace

UIStatus::UIStatus(gfx::Node& stage, gfx::Fonts& fonts, std::filesystem::path assets)
    : stage_(stage),
      fonts_(fonts),
      gainSound_(assets / "sound" / "get_coins.mp3"),
      lossSound_(assets / "sound" / "lose_coins.mp3") {}

void UIStatus::init() {
    container_ = &stage_.add<gfx::Container>();
    container_->setPosition(8, 6);
    gfx::TextStyle style;
    style.family = gfx::FontFamily::Pixel;
    style.size = 8;
    style.color = RED;
    currencyText_ = &container_->add<gfx::Text>(fonts_, style);
    style.color = GREEN;
    batteryText_ = &container_->add<gfx::Text>(fonts_, style);
    batteryText_->setPosition(0, 12);
    showCurrency(currency_);
    showBattery();
}

void UIStatus::setCurrency(long long balance) {
    currency_ = balance;
    displayCurrency_ = static_cast<double>(balance);
    showCurrency(balance);
}

void UIStatus::setBattery(int level) {
    batteryLevel_ = std::clamp(level, 0, 100);
    showBattery();
}

void UIStatus::setCharging(bool charging) {
    isCharging_ = charging;
    if (charging) {
        // The bars change at the next setBattery or charge step.
        chargingAnimFrame_ = 0;
        chargingAnimTimer_ = 0;
    } else {
        // Puts the bars of the actual level back in place of the last charge step.
        showBattery();
    }
}

void UIStatus::flashLowBattery() {
    isFlashing_ = true;
    flashCount_ = 0;
    flashTimer_ = 0;
}

void UIStatus::animateCurrencyChange(long long change, Callback onComplete) {
    // A change that arrives during a count adds to its end, so no earlier change is lost.
    targetCurrency_ = (isCounting_ ? targetCurrency_ : currency_) + change;
    // currency_ keeps the settled balance until a count ends. With 100 settled, a change of 50
    // followed by 30 in mid-count gives a target of 180, and the display starts again from 100.
    displayCurrency_ = static_cast<double>(currency_);
    isCounting_ = true;
    onCountComplete_ = std::move(onComplete);
    playCoinSound(change);
}

void UIStatus::playCoinSound(long long change) {
    if (soundManager_ != nullptr) soundManager_->playSound(change > 0 ? gainSound_ : lossSound_);
}

void UIStatus::update(double deltaTime) {
    // deltaTime counts sixtieths of a second: a value of 1 is 1/60 s, or about 16.7 ms.
    const double seconds = deltaTime / 60;
    const double milliseconds = deltaTime * 1000 / 60;
    if (isCounting_) advanceCount(seconds);
    if (isFlashing_) advanceFlash(milliseconds);
    if (isCharging_) advanceCharging(milliseconds);
}

void UIStatus::advanceCount(double seconds) {
    const double target = static_cast<double>(targetCurrency_);
    const double difference = target - displayCurrency_;
    const double step = COUNT_SPEED * seconds;
    // A remainder no larger than one step skips to the exact target below, so the count cannot
    // overshoot and swing around it. At a deltaTime of 1 the step is about 8.3 coins. A change of
    // zero therefore finishes, callback included, at the next update.
    if (std::abs(difference) > step) {
        displayCurrency_ += difference > 0 ? step : -step;
        showCurrency(static_cast<long long>(std::floor(displayCurrency_)));
        return;
    }
    displayCurrency_ = target;
    // The balance is settled and the counting flag cleared before the callback runs, so a new
    // count started from it builds on the final balance.
    currency_ = targetCurrency_;
    isCounting_ = false;
    showCurrency(currency_);
    if (onCountComplete_) {
        // Cleared before the call, which may start the next count with a callback of its own.
        Callback done = std::move(onCountComplete_);
        onCountComplete_ = nullptr;
        done();
    }
}

void UIStatus::advanceFlash(double milliseconds) {
    flashTimer_ += milliseconds;
    if (flashTimer_ < FLASH_SPEED) return;
    // Subtracting keeps the surplus time for the next step. At most one step is taken per call, so
    // a 250 ms frame leaves 150 ms over.
    flashTimer_ -= FLASH_SPEED;
    ++flashCount_;
    // Odd steps hide the line and even ones show it, so six steps make three blinks.
    batteryText_->setVisible(flashCount_ % 2 == 0);
    if (flashCount_ >= FLASH_TIMES) {
        isFlashing_ = false;
        // Leaves the line visible even if FLASH_TIMES were odd.
        batteryText_->setVisible(true);
    }
}

void UIStatus::advanceCharging(double milliseconds) {
    chargingAnimTimer_ += milliseconds;
    if (chargingAnimTimer_ < CHARGING_ANIM_SPEED) return;
    chargingAnimTimer_ -= CHARGING_ANIM_SPEED;
    // The frame moves on before it is drawn, so the first charge step after setCharging shows two
    // bars; after frame 3 it wraps to 0.
    chargingAnimFrame_ = (chargingAnimFrame_ + 1) % static_cast<int>(CHARGING_BARS.size());
    showBattery();
}

void UIStatus::showCurrency(long long value) {
    std::array<char, CURRENCY_PREFIX.size() + GROUPED_NUMBER_MAX> line;
    std::size_t length = 0;
    append(line, length, CURRENCY_PREFIX);
    length += writeGroupedNumber(
        value, std::span<char, GROUPED_NUMBER_MAX>(line.data() + length, GROUPED_NUMBER_MAX));
    currencyText_->setText({line.data(), length});
}

// Rewritten every frame while the level changes: formatted in place, and an unchanged line costs nothing.
void UIStatus::showBattery() {
    // The longest line, "[||||]100%", takes 10 characters; the clamp in setBattery keeps the
    // number to three digits.
    std::array<char, 16> line;
    std::size_t length = 0;
    append(line, length, "[");
    append(line, length, isCharging_ ? CHARGING_BARS[chargingAnimFrame_] : barsForLevel(batteryLevel_));
    append(line, length, "]");
    // to_chars returns the end of the digits it wrote, and its distance from the start of the
    // buffer is the new length.
    length = static_cast<std::size_t>(
        std::to_chars(line.data() + length, line.data() + line.size(), batteryLevel_).ptr - line.data());
    append(line, length, "%");
    batteryText_->setText({line.data(), length});
    batteryText_->setColor(colorForLevel(batteryLevel_));
}

void UIStatus::bringToFront() {
    container_->bringToFront();
}

void UIStatus::setVisible(bool visible) {
    container_->setVisible(visible);
}

}  // namespace velmor
