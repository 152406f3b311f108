#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Looking at and acting on the X desktop through the command-line tools (xdotool, xprop, xwininfo).
namespace velmor::test::desktop {

// The command's standard output.
std::string run(const std::string& command);
// Polls `condition` until it holds or `bound` passes.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound);

// The id of a window with exactly this title, from the whole window tree (xdotool misses windows
// without a class, such as message boxes); empty when there is none.
std::string windowNamed(const std::string& title);

// The visible window named "Velmor" of the process, once it has a place on the screen; empty when none
// shows within `bound`.
std::string velmorWindowOf(pid_t process, std::chrono::milliseconds bound);

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
std::optional<Geometry> geometry(const std::string& window);

// Moves the pointer to the window's pixel (x, y) and clicks the primary button there; false when the
// window has no place on the screen.
bool click(const std::string& window, int x, int y);

}  // namespace velmor::test::desktop
