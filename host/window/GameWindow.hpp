#pragma once

#include <filesystem>
#include <memory>

#include "bridge/FrontEnd.hpp"
#include "host/platform/SystemWindow.hpp"
#include "host/window/CoverWatch.hpp"
#include "host/window/FullscreenWatch.hpp"
#include "host/window/NearestScale.hpp"
#include "host/window/WindowPresenter.hpp"

struct SDL_Window;
struct SDL_Cursor;

namespace velmor::host {

// The one window "main": borderless, fixed at the canvas size times the display scale (exactly, 360 x 288
// at 1.5), minimizable, not resizable, not maximizable, shown and focused where the system puts it. It
// shows the front end's canvas scaled without smoothing. UI thread only.
class GameWindow {
public:
    // Throws std::runtime_error when the window cannot be created.
    GameWindow(double scale, const std::filesystem::path& iconFile);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    SDL_Window* sdl() const { return window_; }
    double scale() const { return scale_; }
    // Which canvas pixel each physical window pixel shows; pointer positions map back through it.
    const NearestScale& canvasOnWindow() const { return canvasOnWindow_; }

    // Whether the canvas reached the window.
    bool present(const bridge::CanvasPixels& canvas);
    // Readable when the window system has sent something (see SystemWindow).
    int eventConnection() const { return system_->eventConnection(); }
    // Whether SDL has events to give that waiting on `eventConnection` would not show: read already from
    // the window system, or of SDL's own making.
    bool hasQueuedEvents() const;
    // Shown, not minimized and not entirely under other windows.
    bool canBeSeen() const;
    void showCursor(bridge::Cursor cursor);

    void startDragging() { system_->startMove(); }
    // Raises the window and asks the system for the keyboard focus, which a window manager grants to a
    // borderless window as to any other.
    void takeKeyboardFocus();
    // Keeps the window above all normal windows, except while the desktop's active window is a fullscreen
    // one on its monitor.
    void setAlwaysOnTop(bool alwaysOnTop);
    // The choice, also while a fullscreen program has the window step aside.
    bool isAlwaysOnTop() const { return alwaysOnTop_; }

private:
    void applyLayer();

    double scale_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SystemWindow> system_;
    std::unique_ptr<FullscreenWatch> fullscreenWatch_;
    std::unique_ptr<CoverWatch> coverWatch_;
    std::unique_ptr<WindowPresenter> presenter_;
    bool alwaysOnTop_ = false;
    bool fullscreenActive_ = false;
    bool covered_ = false;
    NearestScale canvasOnWindow_;
    SDL_Cursor* handCursor_ = nullptr;
    bridge::Cursor shownCursor_ = bridge::Cursor::Default;
};

}  // namespace velmor::host
