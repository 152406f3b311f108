#pragma once

#include <functional>
#include <string_view>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

// A settings row for a value from 0 to 1: its label, and beside it a track filled up to a knob. A press
// sets the value where it lands along the track (0 left of it, so also on the label; 1 right of it) and
// hands it to `onChange`. Only presses set it: dragging the knob is not offered.
class SliderRow final : public gfx::Group {
public:
    static constexpr double TRACK_WIDTH = 60;

    SliderRow(gfx::Fonts& fonts, std::string_view label, double value, std::function<void(double)> onChange);

    double value() const { return value_; }
    const gfx::Text& label() const { return *label_; }

private:
    void draw();

    gfx::Text* label_;
    gfx::Graphics* track_;
    gfx::Graphics* filled_;
    gfx::Graphics* knob_;
    double value_;
    std::function<void(double)> onChange_;
};

}  // namespace velmor
