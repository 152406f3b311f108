#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace velmor::host {

// A native message box: its buttons from left to right; the first is the Return default, the last
// the Escape default.
struct MessageBoxRequest {
    enum class Kind { Info, Warning, Error };

    std::string title;
    std::string message;
    Kind kind = Kind::Info;
    std::vector<std::string> buttons;
};

// Shows the box and waits for the user: the index of the chosen button, or -1 when the box was closed
// without choosing one. Throws std::runtime_error when no box can be shown.
using ShowMessageBox = std::function<int(const MessageBoxRequest&)>;

// The system's message box through SDL, modal to `parent`.
int showSdlMessageBox(const MessageBoxRequest& request, SDL_Window* parent);

}  // namespace velmor::host
