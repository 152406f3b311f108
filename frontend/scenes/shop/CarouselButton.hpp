#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

// A button of the shop's carousel: a dark red rounded rectangle outlined in red, with a pixel-font label
// centred across it 6 px below its top. Only the label and whether it can be pressed ever change.
//
//   CarouselButton buy(layer, fonts, {90, 145, 60, 20}, 8, "BUY", [this] { purchaseItem(); });
//   buy.setLabel("SOLD", 0x888888);
//   buy.setPressable(false);    // default cursor, presses fall through and drag the window
class CarouselButton {
public:
    static constexpr std::uint32_t FILL = 0x330000;
    static constexpr std::uint32_t RED = 0xFF0000;
    static constexpr double CORNER_RADIUS = 4;
    static constexpr double LABEL_TOP = 6;

    CarouselButton(gfx::Node& parent, gfx::Fonts& fonts, gfx::Rect area, double labelSize,
                   std::string_view label, std::function<void()> onPress);
    CarouselButton(const CarouselButton&) = delete;
    CarouselButton& operator=(const CarouselButton&) = delete;

    // Re-centres the label on the button.
    void setLabel(std::string_view label, std::uint32_t color);
    void setPressable(bool pressable);

    const gfx::Container& node() const { return *container_; }
    const gfx::Text& label() const { return *label_; }

private:
    gfx::Container* container_;
    gfx::Text* label_;
    std::function<void()> onPress_;
};

}  // namespace velmor
