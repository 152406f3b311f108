#pragma once

#include <functional>
#include <memory>

#include "host/platform/SystemWindow.hpp"

struct SDL_Window;

namespace velmor::host {

// Follows whether the desktop's active window is a fullscreen one on the game window's monitor (a film or a
// game the user is watching or playing), through the notices the window system sends when the active
// window or its state changes, never by asking again and again. It reports every change, on the UI thread,
// while the window's events are handled. Destroyed before the window.
class FullscreenWatch {
public:
    using OnChange = std::function<void(bool fullscreenActive)>;

    FullscreenWatch() = default;
    FullscreenWatch(const FullscreenWatch&) = delete;
    FullscreenWatch& operator=(const FullscreenWatch&) = delete;
    virtual ~FullscreenWatch() = default;
};

// Implemented once per window system. Reports the state it finds at once when it is not the default, false.
std::unique_ptr<FullscreenWatch> watchFullscreen(SDL_Window* window, NativeWindow native,
                                                 FullscreenWatch::OnChange onChange);

}  // namespace velmor::host
