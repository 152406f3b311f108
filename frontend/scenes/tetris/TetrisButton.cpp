/*
 * Builds a button as a container whose drawn box and hit area share one rectangle, so what is seen
 * is what can be pressed.
 */
#include "frontend/scenes/tetris/TetrisButton.hpp"

#include <utility>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor::tetris {

namespace {
constexpr double WIDTH = 70;
constexpr double HEIGHT = 24;
constexpr std::uint32_t FILL = 0x330000;
constexpr std::uint32_t RED = 0xFF0000;
}  // namespace

gfx::Node& addTetrisButton(gfx::Node& parent, gfx::Fonts& fonts, std::string_view label, double x, double y,
                           std::function<void()> onPress) {
    auto& button = parent.add<gfx::Container>();
    button.setPosition(x, y);
    // Centred on the container's origin: it spans -35 to 35 across and -12 to 12 down, which puts
    // the label, anchored at its middle, in the centre.
    const gfx::Rect box{-WIDTH / 2, -HEIGHT / 2, WIDTH, HEIGHT};
    button.add<gfx::Graphics>()
        .roundRect(box.x, box.y, box.width, box.height, 4)
        .fill({FILL, 1})
        .stroke({1, RED, 1});
    button.add<gfx::Text>(fonts, gfx::TextStyle{.size = 8, .color = RED}, label).setAnchor(0.5, 0.5);
    button.setHitRect(box);
    // The node's handler keeps the callback, so whatever it captures must live as long as the
    // button can be pressed.
    button.onPress([onPress = std::move(onPress)](const gfx::PointerPress&) { onPress(); });
    return button;
}

}  // namespace velmor::tetris
