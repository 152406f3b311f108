#pragma once

#include <functional>
#include <string_view>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

// A settings row that switches a value on and off: its label, and beside it a switch whose knob sits
// right and red when on, left and grey when off. A press on the label or the switch flips the value and
// hands the new one to `onChange`.
class ToggleRow final : public gfx::Group {
public:
    ToggleRow(gfx::Fonts& fonts, std::string_view label, bool value, std::function<void(bool)> onChange);

    bool value() const { return value_; }
    // Shows `value` without handing it to `onChange`.
    void setValue(bool value);
    const gfx::Text& label() const { return *label_; }

private:
    void draw();

    gfx::Text* label_;
    gfx::Graphics* body_;
    gfx::Graphics* knob_;
    bool value_;
    std::function<void(bool)> onChange_;
};

}  // namespace velmor
