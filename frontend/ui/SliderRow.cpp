/*
 * Draws a slider and turns a press on it into a value. The label and track are made once in the
 * constructor, while draw() repaints the fill and knob from value_. A press stores the value and
 * redraws before it reports, so the callback finds the row up to date.
 */
#include "frontend/ui/SliderRow.hpp"

#include <algorithm>
#include <utility>

#include "frontend/ui/SettingsLook.hpp"

namespace velmor {

SliderRow::SliderRow(gfx::Fonts& fonts, std::string_view label, double value,
                     std::function<void(double)> onChange)
    : label_(&add<gfx::Text>(fonts, settings_look::ROW_LABEL, label)),
      track_(&add<gfx::Graphics>()),
      filled_(&add<gfx::Graphics>()),
      knob_(&add<gfx::Graphics>()),
      value_(std::clamp(value, 0.0, 1.0)),
      onChange_(std::move(onChange)) {
    using namespace settings_look;
    track_->roundRect(CONTROL_X, 4, TRACK_WIDTH, 8, 4).fill({DARK_GREY, 1}).stroke({1, MID_GREY, 1});
    draw();
    onPress([this](const gfx::PointerPress& press) {
        // A press at x = 145 gives (145 - 130) / 60 = 0.25.
        value_ = std::clamp((press.local.x - CONTROL_X) / TRACK_WIDTH, 0.0, 1.0);
        draw();
        if (onChange_) onChange_(value_);
    });
}

void SliderRow::draw() {
    using namespace settings_look;
    const double width = TRACK_WIDTH * value_;
    filled_->clear();
    // At 0 the fill stays cleared and the knob sits at the track's left end.
    if (width > 0) filled_->roundRect(CONTROL_X, 4, width, 8, 4).fill({DARK_RED, 1});
    knob_->clear().circle(CONTROL_X + width, 8, 6).fill({RED, 1});
}

}  // namespace velmor
