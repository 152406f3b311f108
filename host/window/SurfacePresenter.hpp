#pragma once

#include "host/window/WindowPresenter.hpp"

struct SDL_Surface;

namespace velmor::host {

// Through SDL's window surface, which SDL hands to the window system and waits until it has it.
class SurfacePresenter final : public WindowPresenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
    ~SurfacePresenter() override;

    bool present(const bridge::CanvasPixels& canvas, const NearestScale& scale) override;

private:
    bool fitTo(const SDL_Surface& target);

    SDL_Window* window_;
    SDL_Surface* scaledCanvas_ = nullptr;  // the scaled canvas, for a window that stores pixels otherwise
};

}  // namespace velmor::host
