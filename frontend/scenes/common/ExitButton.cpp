/*
 * Puts a plate and its label in one container and makes that container the press target, so the
 * button is placed, hidden and pressed as a unit. The label's offset is relative to the plate's
 * corner.
 */
#include "frontend/scenes/common/ExitButton.hpp"

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

ExitButton::ExitButton(gfx::Node& parent, gfx::Fonts& fonts) : container_(&parent.add<gfx::Container>()) {
    container_->add<gfx::Graphics>().roundRect(0, 0, WIDTH, HEIGHT, CORNER_RADIUS).fill({0x000000, 0.6});
    container_->add<gfx::Text>(fonts, gfx::TextStyle{.color = LABEL_COLOR}, "< EXIT").setPosition(6, 5);
    // Pressable from the start, so that a press on it never moves the window.
    container_->setPressable(true);
    container_->setCursor(gfx::Cursor::Hand);
}

void ExitButton::setPosition(double x, double y) {
    container_->setPosition(x, y);
}

// An empty function is accepted: the press is still taken by the button but calls nothing.
void ExitButton::onPress(std::function<void()> onPress) {
    container_->onPress([onPress = std::move(onPress)](const gfx::PointerPress&) {
        if (onPress) onPress();
    });
}

void ExitButton::setVisible(bool visible) {
    container_->setVisible(visible);
}

}  // namespace velmor
