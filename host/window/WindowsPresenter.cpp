#include "host/window/SurfacePresenter.hpp"

namespace velmor::host {

// SDL presents through GDI, which copies the pixels at once and keeps no frame waiting.
std::unique_ptr<WindowPresenter> createWindowPresenter(SDL_Window* window, NativeWindow, const NearestScale&) {
    return std::make_unique<SurfacePresenter>(window);
}

}  // namespace velmor::host
