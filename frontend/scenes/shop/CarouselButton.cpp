#include "frontend/scenes/shop/CarouselButton.hpp"

#include <utility>

namespace velmor {

CarouselButton::CarouselButton(gfx::Node& parent, gfx::Fonts& fonts, gfx::Rect area, double labelSize,
                               std::string_view label, std::function<void()> onPress)
    : container_(&parent.add<gfx::Container>()), onPress_(std::move(onPress)) {
    container_->setPosition(area.x, area.y);
    container_->add<gfx::Graphics>()
        .roundRect(0, 0, area.width, area.height, CORNER_RADIUS)
        .fill({FILL, 1})
        .stroke({1, RED, 1});
    label_ = &container_->add<gfx::Text>(fonts, gfx::TextStyle{.size = labelSize, .color = RED}, label);
    // Anchored at its top centre, the label stays centred whatever it says.
    label_->setAnchor(0.5, 0);
    label_->setPosition(area.width / 2, LABEL_TOP);
    // Only `this` is captured, so handing the handler to a press copies nothing onto the heap.
    container_->onPress([this](const gfx::PointerPress&) { onPress_(); });
}

void CarouselButton::setLabel(std::string_view label, std::uint32_t color) {
    label_->setText(label);
    label_->setColor(color);
}

void CarouselButton::setPressable(bool pressable) {
    container_->setPressable(pressable);
    container_->setCursor(pressable ? gfx::Cursor::Hand : gfx::Cursor::Default);
}

}  // namespace velmor
