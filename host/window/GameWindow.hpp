#pragma once

#include <filesystem>
#include <memory>

#include "bridge/FrontEnd.hpp"
#include "host/platform/SystemWindow.hpp"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;

namespace velmor::host {

// The one window "main": borderless, fixed at the canvas size times the display scale, minimizable,
// not resizable, not maximizable, shown and focused where the system puts it. It shows the front end's
// canvas enlarged without smoothing. UI thread only.
class GameWindow {
public:
    // Throws std::runtime_error when the window cannot be created.
    GameWindow(double scale, const std::filesystem::path& iconFile);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    SDL_Window* sdl() const { return window_; }
    double scale() const { return scale_; }
    // How many canvas pixels one physical window pixel spans.
    double canvasPerPixel() const;

    void present(const bridge::CanvasPixels& canvas);
    void showCursor(bridge::Cursor cursor);

    void startDragging() { system_->startMove(); }
    void setAlwaysOnTop(bool alwaysOnTop);
    bool isAlwaysOnTop() const;

private:
    void wrapCanvas(const bridge::CanvasPixels& canvas, unsigned int pixelFormat);

    double scale_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SystemWindow> system_;
    SDL_Surface* canvasSurface_ = nullptr;  // the front end's pixels, seen as an SDL surface
    SDL_Cursor* handCursor_ = nullptr;
    bridge::Cursor shownCursor_ = bridge::Cursor::Default;
};

}  // namespace velmor::host
