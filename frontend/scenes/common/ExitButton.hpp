#pragma once

#include <cstdint>
#include <functional>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"

namespace velmor {

// The "< EXIT" button of the room, the shop and the mini-game: a dark rounded plate with a lime label,
// pressable as a whole with the hand cursor.
//
//   ExitButton exit(layer, fonts);          // added to `layer` as its topmost child
//   exit.setPosition(8, 30);
//   exit.onPress([this] { leave(); });
class ExitButton {
public:
    static constexpr double WIDTH = 50;
    static constexpr double HEIGHT = 18;
    static constexpr double CORNER_RADIUS = 4;
    static constexpr std::uint32_t LABEL_COLOR = 0xAAFF00;

    ExitButton(gfx::Node& parent, gfx::Fonts& fonts);
    ExitButton(const ExitButton&) = delete;
    ExitButton& operator=(const ExitButton&) = delete;

    void setPosition(double x, double y);
    // Replaces the callback of a press on the button.
    void onPress(std::function<void()> onPress);
    void setVisible(bool visible);

    const gfx::Container& container() const { return *container_; }

private:
    gfx::Container* container_;
};

}  // namespace velmor
