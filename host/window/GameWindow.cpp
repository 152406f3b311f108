/*
 * Creates the SDL window hidden, attaches the system window, the two watches and the presenter to
 * it, and releases them before the window itself. The watches' callbacks set two flags: one
 * decides whether the window may stay on top, the other whether it counts as visible. Each frame
 * is checked against the canvas size, and the pixel map is brought to the window's current size
 * before the presenter gets both.
 */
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
    // SDL reads this version to learn the layout of `info` and fails the query if it is not filled
    // in.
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

GameWindow::GameWindow(double scale, const std::filesystem::path& iconFile)
    : scale_(scale),
      canvasOnWindow_(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT,
                      static_cast<int>(std::lround(bridge::CANVAS_WIDTH * scale)),
                      static_cast<int>(std::lround(bridge::CANVAS_HEIGHT * scale))) {
    // Taking the size from the map keeps window and map equal after rounding: a side of 101 at 1.5
    // gives 151.5, so 152.
    const int width = canvasOnWindow_.windowWidth();
    const int height = canvasOnWindow_.windowHeight();
    const std::string title(AppIdentity::WINDOW_TITLE);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    // The destructor does not run when a constructor throws, so the raw window pointer has to be
    // released here.
    try {
        const NativeWindow native = nativeWindow(window_);
        system_ = createSystemWindow(native);
        system_->addDropShadow();
        system_->leavePlacementToSystem();
        applyWindowIcon(window_, iconFile);
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        // The first report may come during this call, before `fullscreenWatch_` is assigned; the
        // callback needs only `window_` and the flags, which are ready.
        fullscreenWatch_ = watchFullscreen(window_, native, [this](bool fullscreenActive) {
            fullscreenActive_ = fullscreenActive;
            applyLayer();
        });
        coverWatch_ = watchCover(native, [this](bool covered) { covered_ = covered; });
        presenter_ = createWindowPresenter(window_, native, canvasOnWindow_);
    } catch (...) {
        // Reset by hand, because the members would otherwise be destroyed after SDL_DestroyWindow,
        // and the watches must go before the window.
        presenter_.reset();
        coverWatch_.reset();
        fullscreenWatch_.reset();
        system_.reset();
        SDL_DestroyWindow(window_);
        throw;
    }
}

GameWindow::~GameWindow() {
    if (handCursor_ != nullptr) SDL_FreeCursor(handCursor_);
    // Members outlive the destructor's body, so these too are released before the window is
    // destroyed below.
    presenter_.reset();
    coverWatch_.reset();
    fullscreenWatch_.reset();
    system_.reset();
    SDL_DestroyWindow(window_);
}

bool GameWindow::present(const bridge::CanvasPixels& canvas) {
    // The map's rows and columns are computed for this canvas size alone; a smaller canvas would
    // be read past its end.
    if (canvas.width != bridge::CANVAS_WIDTH || canvas.height != bridge::CANVAS_HEIGHT) return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    // Remade only when the window's size changes, so a frame allocates nothing.
    if (canvasOnWindow_.windowWidth() != width || canvasOnWindow_.windowHeight() != height) {
        canvasOnWindow_ = NearestScale(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT, width, height);
    }
    return presenter_->present(canvas, canvasOnWindow_);
}

bool GameWindow::hasQueuedEvents() const {
    return system_->hasQueuedEvents() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool GameWindow::canBeSeen() const {
    // `covered_` starts false, so where no cover notice arrives only the hidden and minimized
    // flags count.
    return !covered_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void GameWindow::showCursor(bridge::Cursor cursor) {
    if (cursor == shownCursor_) return;
    // Made on first use and kept until the destructor frees it.
    if (cursor == bridge::Cursor::Hand && handCursor_ == nullptr) {
        handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    SDL_Cursor* shape = cursor == bridge::Cursor::Hand ? handCursor_ : SDL_GetDefaultCursor();
    // Without a shape `shownCursor_` stays as it was, so the next call tries again.
    if (shape == nullptr) return;
    SDL_SetCursor(shape);
    shownCursor_ = cursor;
}

void GameWindow::takeKeyboardFocus() {
    SDL_RaiseWindow(window_);
}

void GameWindow::setAlwaysOnTop(bool alwaysOnTop) {
    alwaysOnTop_ = alwaysOnTop;
    applyLayer();
}

// A fullscreen program the user is in front of stays uncovered; the choice itself stands, and the window
// goes back above the others when that program ends its fullscreen or loses the focus.
void GameWindow::applyLayer() {
    SDL_SetWindowAlwaysOnTop(window_, alwaysOnTop_ && !fullscreenActive_ ? SDL_TRUE : SDL_FALSE);
}

}  // namespace velmor::host
