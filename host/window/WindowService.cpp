/*
 * Answers the bridge's window requests from SDL's window and display state, and hands the few that
 * act to the game window or the close callback. Registration walks one table that ties an
 * operation's name to a member function; a request then runs that member with its JSON arguments,
 * and the value it returns goes back as a success reply. Actions return null, and so do a theme or
 * monitor that cannot be found. Nothing is cached here, so a repeated query asks again.
 */
#include "host/window/WindowService.hpp"

#include <SDL2/SDL.h>

#include <array>
#include <string>
#include <utility>

#include "host/bridge/Arguments.hpp"
#include "host/platform/DesktopSettings.hpp"

namespace velmor::host {

namespace {

// Windows and monitors both build their answers with this and position(), so their sizes and
// places have the same shape.
bridge::Json size(int width, int height) {
    return {{"width", width}, {"height", height}};
}
bridge::Json position(int x, int y) {
    return {{"x", x}, {"y", y}};
}

struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// A window without decorations has none; the system may still report a frame of its own.
Borders borders(SDL_Window* window) {
    Borders b;
    // When SDL cannot tell the borders, zeros are returned and the outer size and position equal
    // the inner ones.
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

}  // namespace

void WindowService::registerWith(BridgeHost& bridge) {
    // The array's length must match the rows: one row too many does not compile, one too few
    // leaves an entry with a null name and a null member pointer that the loop would still
    // register.
    static constexpr std::array<std::pair<const char*, Query>, 27> OPERATIONS{{
        {"window.startDragging", &WindowService::startDragging},
        {"window.close", &WindowService::close},
        {"window.setAlwaysOnTop", &WindowService::setAlwaysOnTop},
        {"window.isAlwaysOnTop", &WindowService::isAlwaysOnTop},
        {"window.title", &WindowService::title},
        {"window.theme", &WindowService::theme},
        {"window.innerSize", &WindowService::innerSize},
        {"window.outerSize", &WindowService::outerSize},
        {"window.innerPosition", &WindowService::innerPosition},
        {"window.outerPosition", &WindowService::outerPosition},
        {"window.scaleFactor", &WindowService::scaleFactor},
        {"window.availableMonitors", &WindowService::availableMonitors},
        {"window.currentMonitor", &WindowService::currentMonitor},
        {"window.primaryMonitor", &WindowService::primaryMonitor},
        {"window.monitorFromPoint", &WindowService::monitorFromPoint},
        {"window.cursorPosition", &WindowService::cursorPosition},
        {"window.isVisible", &WindowService::isVisible},
        {"window.isFocused", &WindowService::isFocused},
        {"window.isMinimized", &WindowService::isMinimized},
        {"window.isMaximized", &WindowService::isMaximized},
        {"window.isFullscreen", &WindowService::isFullscreen},
        {"window.isDecorated", &WindowService::isDecorated},
        {"window.isResizable", &WindowService::isResizable},
        {"window.isClosable", &WindowService::fixedAnswerTrue},
        {"window.isMaximizable", &WindowService::fixedAnswerFalse},
        {"window.isMinimizable", &WindowService::fixedAnswerTrue},
        {"window.isEnabled", &WindowService::fixedAnswerTrue},
    }};
    for (const auto& [operation, query] : OPERATIONS) {
        // The handler keeps `this`, so the service must stay at its address for as long as the
        // bridge can call it. The member pointer is copied into the handler.
        bridge.serveImmediate(operation, [this, query = query](const bridge::Json& args) {
            return bridge::Reply::success((this->*query)(args));
        });
    }
}

bridge::Json WindowService::startDragging(const bridge::Json&) const {
    window_.startDragging();
    return nullptr;
}

// The callback runs before the reply is returned. An empty one would throw std::bad_function_call.
bridge::Json WindowService::close(const bridge::Json&) const {
    close_();
    return nullptr;
}

// The argument is read first, before the window is touched.
bridge::Json WindowService::setAlwaysOnTop(const bridge::Json& args) const {
    window_.setAlwaysOnTop(arguments::requireBool(args, "alwaysOnTop"));
    return nullptr;
}

bridge::Json WindowService::isAlwaysOnTop(const bridge::Json&) const {
    return window_.isAlwaysOnTop();
}

bridge::Json WindowService::title(const bridge::Json&) const {
    return SDL_GetWindowTitle(window_.sdl());
}

// Null when the desktop names no theme.
bridge::Json WindowService::theme(const bridge::Json&) const {
    const auto theme = desktop::colourTheme();
    return theme ? bridge::Json(*theme) : bridge::Json();
}

// Drawable pixels, which can be more than SDL's window units on a high-density display.
bridge::Json WindowService::innerSize(const bridge::Json&) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_.sdl(), &width, &height);
    return size(width, height);
}

// The inner size plus the borders on both sides: 800 x 600 with 8 left, 8 right, 31 top and 8
// bottom gives 816 x 639.
bridge::Json WindowService::outerSize(const bridge::Json&) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_.sdl(), &width, &height);
    const Borders b = borders(window_.sdl());
    return size(width + b.left + b.right, height + b.top + b.bottom);
}

bridge::Json WindowService::innerPosition(const bridge::Json&) const {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_.sdl(), &x, &y);
    return position(x, y);
}

// SDL reports where the client area starts, so the left and top borders are taken off: (108, 131)
// with 8 left and 31 top gives (100, 100).
bridge::Json WindowService::outerPosition(const bridge::Json&) const {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_.sdl(), &x, &y);
    const Borders b = borders(window_.sdl());
    return position(x - b.left, y - b.top);
}

bridge::Json WindowService::scaleFactor(const bridge::Json&) const {
    return window_.scale();
}

// In SDL's display order. A failed count is negative, which skips the loop and gives an empty
// array; a display whose bounds cannot be read leaves a null in its place.
bridge::Json WindowService::availableMonitors(const bridge::Json&) const {
    bridge::Json monitors = bridge::Json::array();
    const int count = SDL_GetNumVideoDisplays();
    for (int display = 0; display < count; ++display) monitors.push_back(monitor(display));
    return monitors;
}

bridge::Json WindowService::currentMonitor(const bridge::Json&) const {
    // SDL answers a failure with a negative index, which monitor() turns into null.
    return monitor(SDL_GetWindowDisplayIndex(window_.sdl()));
}

// SDL numbers the primary display 0.
bridge::Json WindowService::primaryMonitor(const bridge::Json&) const {
    return monitor(0);
}

// Bounds include their left and top edges but not the right and bottom ones: on a display 1920
// wide at x 0, 1919 is inside and 1920 belongs to a neighbour. Where displays overlap, as when
// mirrored, the lowest index wins. A point on no display gives null.
bridge::Json WindowService::monitorFromPoint(const bridge::Json& args) const {
    const SDL_Point point{static_cast<int>(arguments::requireNumber(args, "x")),
                          static_cast<int>(arguments::requireNumber(args, "y"))};
    const int count = SDL_GetNumVideoDisplays();
    for (int display = 0; display < count; ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&point, &bounds))
            return monitor(display);
    }
    return nullptr;
}

// In desktop coordinates, also while the cursor is outside the window, so the answer can be passed
// to monitorFromPoint.
bridge::Json WindowService::cursorPosition(const bridge::Json&) const {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return position(x, y);
}

// Tells shown from hidden only; a window lying behind others still counts as visible.
bridge::Json WindowService::isVisible(const bridge::Json&) const {
    return hasFlag(SDL_WINDOW_SHOWN) && !hasFlag(SDL_WINDOW_HIDDEN);
}

bridge::Json WindowService::isFocused(const bridge::Json&) const {
    return hasFlag(SDL_WINDOW_INPUT_FOCUS);
}

bridge::Json WindowService::isMinimized(const bridge::Json&) const {
    return hasFlag(SDL_WINDOW_MINIMIZED);
}

bridge::Json WindowService::isMaximized(const bridge::Json&) const {
    return hasFlag(SDL_WINDOW_MAXIMIZED);
}

// SDL's desktop fullscreen flag contains this bit too, so both kinds of fullscreen answer true.
bridge::Json WindowService::isFullscreen(const bridge::Json&) const {
    return hasFlag(SDL_WINDOW_FULLSCREEN);
}

bridge::Json WindowService::isDecorated(const bridge::Json&) const {
    return !hasFlag(SDL_WINDOW_BORDERLESS);
}

bridge::Json WindowService::isResizable(const bridge::Json&) const {
    return hasFlag(SDL_WINDOW_RESIZABLE);
}

// Closable, minimizable and enabled always; maximizable never.
bridge::Json WindowService::fixedAnswerTrue(const bridge::Json&) const {
    return true;
}
bridge::Json WindowService::fixedAnswerFalse(const bridge::Json&) const {
    return false;
}

// True when at least one bit of `flag` is set, so a mask of several bits does not ask for all of
// them.
bool WindowService::hasFlag(unsigned int flag) const {
    return (SDL_GetWindowFlags(window_.sdl()) & flag) != 0;
}

// The shared description behind the monitor queries: null for a negative index or unreadable
// bounds, while a missing name only makes that field null. The scale is the game window's, the
// same whichever display is described.
bridge::Json WindowService::monitor(int display) const {
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return nullptr;
    const char* name = SDL_GetDisplayName(display);
    return {{"name", name != nullptr ? bridge::Json(name) : bridge::Json()},
            {"size", size(bounds.w, bounds.h)},
            {"position", position(bounds.x, bounds.y)},
            {"scaleFactor", window_.scale()}};
}

}  // namespace velmor::host
