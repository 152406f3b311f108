#include "host/window/GameWindow.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "host/AppIdentity.hpp"
#include "host/window/WindowIcon.hpp"

namespace velmor::host {

namespace {

NativeWindow nativeWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info))
        throw std::runtime_error(std::string("window handles: ") + SDL_GetError());
    switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
        case SDL_SYSWM_X11:
            return {info.info.x11.display, static_cast<std::uintptr_t>(info.info.x11.window)};
#endif
#if defined(SDL_VIDEO_DRIVER_WINDOWS)
        case SDL_SYSWM_WINDOWS:
            return {nullptr, reinterpret_cast<std::uintptr_t>(info.info.win.window)};
#endif
        default:
            throw std::runtime_error("unsupported window system");
    }
}

}  // namespace

GameWindow::GameWindow(double scale, const std::filesystem::path& iconFile) : scale_(scale) {
    const int width = static_cast<int>(std::lround(bridge::kCanvasWidth * scale));
    const int height = static_cast<int>(std::lround(bridge::kCanvasHeight * scale));
    const std::string title(AppIdentity::kWindowTitle);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    try {
        system_ = createSystemWindow(nativeWindow(window_));
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
    system_->addDropShadow();
    system_->leavePlacementToSystem();
    applyWindowIcon(window_, iconFile);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

GameWindow::~GameWindow() {
    if (handCursor_ != nullptr) SDL_FreeCursor(handCursor_);
    if (canvasSurface_ != nullptr) SDL_FreeSurface(canvasSurface_);
    system_.reset();
    SDL_DestroyWindow(window_);
}

double GameWindow::canvasPerPixel() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    return width > 0 ? static_cast<double>(bridge::kCanvasWidth) / width : 1.0;
}

void GameWindow::present(const bridge::CanvasPixels& canvas) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    wrapCanvas(canvas, target->format->format);
    if (canvasSurface_ == nullptr) return;
    SDL_Rect whole{0, 0, target->w, target->h};
    // Same pixel format and no blending: a plain copy, or SDL's nearest-neighbour stretch when scaled.
    SDL_BlitScaled(canvasSurface_, nullptr, target, &whole);
    SDL_UpdateWindowSurface(window_);
}

// Rewrapped only when the front end hands other pixels, so a frame allocates nothing.
void GameWindow::wrapCanvas(const bridge::CanvasPixels& canvas, unsigned int targetFormat) {
    // The canvas is opaque ARGB; a window surface without alpha reads the same words.
    const Uint32 format =
        targetFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    if (canvasSurface_ != nullptr && canvasSurface_->pixels == canvas.data &&
        canvasSurface_->w == canvas.width && canvasSurface_->h == canvas.height &&
        canvasSurface_->pitch == canvas.strideBytes && canvasSurface_->format->format == format) {
        return;
    }
    if (canvasSurface_ != nullptr) SDL_FreeSurface(canvasSurface_);
    // SDL only reads through this pointer when it is the source of a blit.
    canvasSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(canvas.data), canvas.width,
                                                        canvas.height, 32, canvas.strideBytes, format);
    if (canvasSurface_ != nullptr) SDL_SetSurfaceBlendMode(canvasSurface_, SDL_BLENDMODE_NONE);
}

void GameWindow::showCursor(bridge::Cursor cursor) {
    if (cursor == shownCursor_) return;
    if (cursor == bridge::Cursor::Hand && handCursor_ == nullptr) {
        handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    SDL_Cursor* shape = cursor == bridge::Cursor::Hand ? handCursor_ : SDL_GetDefaultCursor();
    if (shape == nullptr) return;
    SDL_SetCursor(shape);
    shownCursor_ = cursor;
}

void GameWindow::setAlwaysOnTop(bool alwaysOnTop) {
    SDL_SetWindowAlwaysOnTop(window_, alwaysOnTop ? SDL_TRUE : SDL_FALSE);
}

bool GameWindow::isAlwaysOnTop() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
}

}  // namespace velmor::host
