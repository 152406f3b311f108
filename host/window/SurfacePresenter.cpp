#include "host/window/SurfacePresenter.hpp"

#include <SDL2/SDL.h>

namespace velmor::host {

SurfacePresenter::~SurfacePresenter() {
    if (scaledCanvas_ != nullptr) SDL_FreeSurface(scaledCanvas_);
}

bool SurfacePresenter::present(const bridge::CanvasPixels& canvas, const NearestScale& scale) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || target->w != scale.windowWidth() || target->h != scale.windowHeight() ||
        !fitTo(*target)) {
        return false;
    }
    if (scaledCanvas_ == nullptr) {
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
        scale.copy(canvas.data, canvas.strideBytes, static_cast<std::uint32_t*>(target->pixels), target->pitch);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    } else {
        scale.copy(canvas.data, canvas.strideBytes, static_cast<std::uint32_t*>(scaledCanvas_->pixels),
                   scaledCanvas_->pitch);
        // Same size, no blending: a conversion to the way the window stores pixels.
        SDL_BlitSurface(scaledCanvas_, nullptr, target, nullptr);
    }
    return SDL_UpdateWindowSurface(window_) == 0;
}

// Remade only when the window's surface changes, so a frame allocates nothing.
bool SurfacePresenter::fitTo(const SDL_Surface& target) {
    // The canvas is opaque ARGB: a window surface of 32-bit RGB, with or without alpha, reads the same words,
    // so the canvas is scaled straight into it. Any other surface gets a converted copy.
    const Uint32 format = target.format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (scaledCanvas_ != nullptr) SDL_FreeSurface(scaledCanvas_);
        scaledCanvas_ = nullptr;
        return true;
    }
    if (scaledCanvas_ != nullptr && scaledCanvas_->w == target.w && scaledCanvas_->h == target.h) return true;
    if (scaledCanvas_ != nullptr) SDL_FreeSurface(scaledCanvas_);
    scaledCanvas_ = SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaledCanvas_ == nullptr) return false;
    SDL_SetSurfaceBlendMode(scaledCanvas_, SDL_BLENDMODE_NONE);
    return true;
}

}  // namespace velmor::host
