/*
 * Runs the settings: a menu icon opens a panel whose rows change sound, volume, window and UI
 * options. init reapplies the stored on-top choice and builds the icon; a press on it asks the
 * host for the current window and autostart settings, then builds the panel from the answers. The
 * panel is made anew at each opening and destroyed on closing, so the choices live outside its
 * rows. Host calls are awaited, so code resuming after one must allow for the panel having closed
 * meanwhile.
 */
#include "frontend/ui/UISettings.hpp"

#include <exception>
#include <utility>

#include "bridge/Canvas.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"
#include "frontend/ui/SettingsLook.hpp"
#include "frontend/ui/SliderRow.hpp"
#include "frontend/ui/ToggleRow.hpp"

namespace velmor {
namespace {

constexpr double ICON_X = 8;
constexpr double ICON_Y = bridge::CANVAS_HEIGHT - 24;
constexpr double CONTENT_X = 20;
constexpr double CONTENT_Y = 25;
constexpr double ROW_SPACING = 28;
constexpr double FIRST_ROW_Y = 30;

}  // namespace

UISettings::UISettings(gfx::Node& stage, gfx::Fonts& fonts, HostBridge& host, SoundSystem& soundManager,
                       SaveDataManager& saveDataManager, UISoundButtons& soundButtons)
    : stage_(stage),
      fonts_(fonts),
      host_(host),
      soundManager_(soundManager),
      saveDataManager_(saveDataManager),
      soundButtons_(soundButtons) {}

// A window that cannot be put on top is no reason to stop the game: it starts as an ordinary window.
Task<void> UISettings::init() {
    alwaysOnTop_ = saveDataManager_.getData().alwaysOnTop;
    if (alwaysOnTop_) {
        try {
            co_await host_.setAlwaysOnTop(true);
        } catch (...) {
            logFailure("keeping the window on top failed", std::current_exception());
        }
    }
    // Built last, so the icon cannot be pressed while the stored choice is still being applied.
    buildIcon();
}

void UISettings::buildIcon() {
    iconLayer_ = &stage_.add<gfx::Container>();
    auto& icon = iconLayer_->add<gfx::Container>();
    icon.setPosition(ICON_X, ICON_Y);
    // Fully transparent: it is there to widen the area that takes presses to 24 x 24 around the
    // thin bars.
    icon.add<gfx::Graphics>().rect(-4, -4, 24, 24).fill({0x000000, 0});
    gear_ = &icon.add<gfx::Graphics>();
    for (const double y : {0, 6, 12}) gear_->rect(0, y, 14, 2);
    gear_->fill({settings_look::RED, 1});
    icon.onPress([this](const gfx::PointerPress&) {
        if (isOpen()) {
            closeOverlay();
        } else {
            spawn(openOverlay(), logFailureAs("opening the settings failed"));
        }
    });
}

Task<void> UISettings::openOverlay() {
    // opening_ covers the wait for the host, before buildPanel has run; without it a second press
    // in that time would lead to a second panel.
    if (isOpen() || opening_) co_return;
    opening_ = true;
    // The two questions are caught separately, so when one fails its last known value is kept, the
    // other is still asked and the panel opens anyway.
    try {
        alwaysOnTop_ = co_await host_.isAlwaysOnTop();
    } catch (...) {
        logFailure("asking whether the window is on top failed", std::current_exception());
    }
    try {
        autostart_ = co_await host_.isAutostart();
    } catch (...) {
        logFailure("asking whether the program starts at log-in failed", std::current_exception());
    }
    // Reached after a failed question too; a flag left set would keep the settings from opening
    // again.
    opening_ = false;
    buildPanel();
}

void UISettings::buildPanel() {
    overlay_ = &stage_.add<gfx::Container>();
    // Covers the whole canvas beneath the content, so a press beside the rows closes the panel.
    auto& backdrop = overlay_->add<gfx::Graphics>();
    backdrop.rect(0, 0, bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT).fill({0x000000, 0.85});
    backdrop.onPress([this](const gfx::PointerPress&) { closeOverlay(); });

    auto& content = overlay_->add<gfx::Container>();
    content.setPosition(CONTENT_X, CONTENT_Y);
    content.add<gfx::Text>(fonts_, gfx::TextStyle{.size = 10, .color = settings_look::RED}, "SETTINGS");
    double rowY = FIRST_ROW_Y;
    // Holds rowY by reference, so each call moves the next row down: 30, 58, 86, 114, 142.
    auto place = [&rowY](gfx::Node& row) {
        row.setPosition(0, rowY);
        rowY += ROW_SPACING;
    };
    place(content.add<ToggleRow>(fonts_, "SOUND", soundManager_.isSoundEnabled(),
                                 [this](bool soundOn) { changeSound(soundOn); }));
    place(content.add<SliderRow>(fonts_, "VOLUME", soundManager_.getVolume(),
                                 [this](double volume) { changeVolume(volume); }));
    place(content.add<ToggleRow>(fonts_, "ON TOP", alwaysOnTop_, [this](bool onTop) {
        spawn(changeAlwaysOnTop(onTop), logFailureAs("keeping the window on top failed"));
    }));
    place(content.add<ToggleRow>(fonts_, "HIDE UI", hideUI_, [this](bool hidden) { changeHideUI(hidden); }));
    // Kept in a field because changeAutostart may have to put this row back.
    autostartRow_ = &content.add<ToggleRow>(fonts_, "AUTOSTART", autostart_, [this](bool autostart) {
        spawn(changeAutostart(autostart), logFailureAs("starting at log-in could not be changed"));
    });
    place(*autostartRow_);
}

void UISettings::closeOverlay() {
    if (overlay_ == nullptr) return;
    overlay_->destroy();
    overlay_ = nullptr;
    // The row goes with the panel, so a pointer left set would mislead a changeAutostart that is
    // still waiting.
    autostartRow_ = nullptr;
}

void UISettings::changeSound(bool soundOn) {
    // switchSound takes no wanted state, so it is called only when the current one differs from
    // the row's.
    if (soundOn != soundManager_.isSoundEnabled()) soundButtons_.switchSound();
}

void UISettings::changeVolume(double volume) {
    // The new volume is set at once; storing it runs as its own task, and a failure there is only
    // logged.
    soundManager_.setVolume(volume);
    spawn(saveDataManager_.setVolume(volume), logFailureAs("storing the volume failed"));
}

// Stored only once the host has applied it: a refusal leaves the stored choice as it was.
Task<void> UISettings::changeAlwaysOnTop(bool onTop) {
    // The next opening asks the host again, and its answer then replaces this value.
    alwaysOnTop_ = onTop;
    co_await host_.setAlwaysOnTop(onTop);
    co_await saveDataManager_.setAlwaysOnTop(onTop);
}

// The row shows what the system holds: a change it refuses puts the row back.
Task<void> UISettings::changeAutostart(bool autostart) {
    try {
        co_await host_.setAutostart(autostart);
        // Reached only once the host has accepted, so the handler below still finds the previous
        // value here.
        autostart_ = autostart;
    } catch (...) {
        logFailure("starting at log-in could not be changed", std::current_exception());
        // The panel may have closed during the wait, which clears the pointer. setValue does not
        // report, so putting the row back sends no new request.
        if (autostartRow_ != nullptr) autostartRow_->setValue(autostart_);
    }
}

void UISettings::changeHideUI(bool hidden) {
    hideUI_ = hidden;
    if (onHideUIChange_) onHideUIChange_(hidden);
}

void UISettings::bringToFront() {
    iconLayer_->bringToFront();
}

void UISettings::setIconVisible(bool visible) {
    // Only the bars turn transparent; the icon and its press area stay, so the settings can still
    // be opened there.
    gear_->setAlpha(visible ? 1 : 0);
}

}  // namespace velmor
