#pragma once

namespace velmor {

// What the title screen hands to the game when START is pressed.
struct StartOptions {
    bool soundEnabled = true;
};

}  // namespace velmor
