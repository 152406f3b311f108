#pragma once

#include <memory>

#include "bridge/Canvas.hpp"
#include "host/platform/SystemWindow.hpp"
#include "host/window/NearestScale.hpp"

struct SDL_Window;

namespace velmor::host {

// Puts the canvas into the game window, scaled without smoothing. UI thread only; destroyed before the
// window. A present allocates nothing of its own unless the window's size changed (the X library allocates
// each answer of the server that it reads).
class WindowPresenter {
public:
    WindowPresenter() = default;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;
    virtual ~WindowPresenter() = default;

    // Whether the canvas reached the window. False also while the window system is still taking in the
    // previous frame: the caller presents again on a later frame.
    virtual bool present(const bridge::CanvasPixels& canvas, const NearestScale& scale) = 0;
};

// The window system's own fastest way where it has one, SDL's window surface otherwise; `scale` is the one
// the first present will bring.
std::unique_ptr<WindowPresenter> createWindowPresenter(SDL_Window* window, NativeWindow native,
                                                       const NearestScale& scale);

}  // namespace velmor::host
