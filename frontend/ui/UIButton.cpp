/*
 * Builds a button whose plate is fitted to its label. The text is created and measured first, then
 * the plate is drawn around it with the node's origin at the centre. Pointer events switch the
 * hover look through setHovered, and a press runs the callback if there is one.
 */
#include "frontend/ui/UIButton.hpp"

#include <utility>

namespace velmor {
namespace {

constexpr std::uint32_t RED = 0xFF0000;
constexpr double PADDING_X = 6;
constexpr double PADDING_Y = 3;
constexpr double CORNER_RADIUS = 4;
constexpr double PLATE_ALPHA = 0.6;

}  // namespace

UIButton::UIButton(gfx::Fonts& fonts, Config config) {
    setPosition(config.x, config.y);
    // Added before the text so that the plate lies behind it, though its size is known only later.
    bg_ = &add<gfx::Graphics>();
    text_ = &add<gfx::Text>(fonts, gfx::TextStyle{.size = 8, .color = RED}, config.label);
    text_->setAnchor(0.5, 0.5);
    const double width = text_->width();
    const double height = text_->height();
    // A label 30 wide gives a plate from x = -21 to 21, half the width plus 6 on either side.
    bg_->roundRect(-width / 2 - PADDING_X, -height / 2 - PADDING_Y, width + 2 * PADDING_X,
                   height + 2 * PADDING_Y, CORNER_RADIUS)
        .fill({0x000000, PLATE_ALPHA});
    onPress([onClick = std::move(config.onClick)](const gfx::PointerPress&) {
        if (onClick) onClick();
    });
    onPointerEnter([this] { setHovered(true); });
    onPointerLeave([this] { setHovered(false); });
}

// The position is the label's centre and the pivot, so the scale grows the button about its centre.
void UIButton::setHovered(bool hovered) {
    setScale(hovered ? HOVER_SCALE : 1);
    bg_->setAlpha(hovered ? HOVER_PLATE_OPACITY : 1);
}

}  // namespace velmor
