/*
 * Draws an on/off switch and flips it on a press. A press and setValue both store value_ and
 * repaint through draw(), but only the press reports, so an owner can correct the switch without
 * setting off another change.
 */
#include "frontend/ui/ToggleRow.hpp"

#include <utility>

#include "frontend/ui/SettingsLook.hpp"

namespace velmor {

ToggleRow::ToggleRow(gfx::Fonts& fonts, std::string_view label, bool value,
                     std::function<void(bool)> onChange)
    : label_(&add<gfx::Text>(fonts, settings_look::ROW_LABEL, label)),
      body_(&add<gfx::Graphics>()),
      knob_(&add<gfx::Graphics>()),
      value_(value),
      onChange_(std::move(onChange)) {
    draw();
    onPress([this](const gfx::PointerPress&) {
        value_ = !value_;
        draw();
        // Called last, so a callback that uses setValue to put the switch back is not overwritten.
        if (onChange_) onChange_(value_);
    });
}

void ToggleRow::setValue(bool value) {
    value_ = value;
    draw();
}

void ToggleRow::draw() {
    using namespace settings_look;
    // clear() drops the shapes of the previous state, which would otherwise remain under the new
    // ones.
    body_->clear().roundRect(CONTROL_X, 0, 36, 16, 8);
    if (value_) {
        body_->fill({DARK_RED, 1}).stroke({1, RED, 1});
        knob_->clear().circle(CONTROL_X + 26, 8, 5).fill({RED, 1});
    } else {
        body_->fill({DARK_GREY, 1}).stroke({1, MID_GREY, 1});
        knob_->clear().circle(CONTROL_X + 10, 8, 5).fill({MID_GREY, 1});
    }
}

}  // namespace velmor
