#pragma once

#include <functional>
#include <string_view>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"

namespace velmor::tetris {

// START and RETRY: a 70 x 24 dark red box with a red outline and label, centred on (x, y), pressable
// over the whole box, with the hand cursor. Appended to `parent`.
gfx::Node& addTetrisButton(gfx::Node& parent, gfx::Fonts& fonts, std::string_view label, double x, double y,
                           std::function<void()> onPress);

}  // namespace velmor::tetris
