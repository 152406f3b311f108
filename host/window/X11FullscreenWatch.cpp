#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <utility>
#include <vector>

#include "host/window/FullscreenWatch.hpp"
#include "host/window/X11EventWatch.hpp"

namespace velmor::host {

namespace {

// Requests about another client's window fail when it is gone by the time they arrive, and Xlib's own
// answer to such an error ends the process: while this lives, errors are only counted.
class TrappedXErrors {
public:
    explicit TrappedXErrors(Display* display) : display_(display) {
        XSync(display_, False);
        errors_ = 0;
        previous_ = XSetErrorHandler(&TrappedXErrors::count);
    }
    TrappedXErrors(const TrappedXErrors&) = delete;
    TrappedXErrors& operator=(const TrappedXErrors&) = delete;
    ~TrappedXErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }

    bool any() {
        XSync(display_, False);
        return errors_ > 0;
    }

private:
    static int count(Display*, XErrorEvent*) {
        ++errors_;
        return 0;
    }

    static inline int errors_ = 0;
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

// The window's first 32-bit items of `property`, of `type`; empty when it has none or is gone.
template <typename Item>
std::vector<Item> readProperty(Display* display, ::Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Item> items;
    if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actualType, &format, &count,
                           &remaining, &data) == Success &&
        actualType == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

// Watches the root window's _NET_ACTIVE_WINDOW and the active window's _NET_WM_STATE (and where it lies)
// through the window's own X connection: SDL hands every X event it reads to the event watch below.
class X11FullscreenWatch final : public FullscreenWatch {
public:
    X11FullscreenWatch(SDL_Window* window, Display* display, ::Window own, OnChange onChange)
        : window_(window),
          display_(display),
          own_(own),
          root_(DefaultRootWindow(display)),
          activeWindowAtom_(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)),
          stateAtom_(XInternAtom(display, "_NET_WM_STATE", False)),
          fullscreenAtom_(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)),
          onChange_(std::move(onChange)) {
        // The root's mask of this connection may hold SDL's own choices: added to, never replaced.
        XWindowAttributes root{};
        XGetWindowAttributes(display_, root_, &root);
        rootMask_ = root.your_event_mask;
        XSelectInput(display_, root_, rootMask_ | PropertyChangeMask);
        follow(activeWindow());
        update();
    }

    ~X11FullscreenWatch() override {
        follow(None);
        XSelectInput(display_, root_, rootMask_);
        XFlush(display_);
    }

private:
    void handle(const XEvent& event) {
        const ::Window window = event.xany.window;
        switch (event.type) {
            case PropertyNotify:
                if (window == root_ && event.xproperty.atom == activeWindowAtom_) {
                    follow(activeWindow());
                    update();
                } else if (window == followed_ && event.xproperty.atom == stateAtom_) {
                    update();
                }
                break;
            // Either window may have moved to another monitor.
            case ConfigureNotify:
                if (window == followed_ || window == own_) update();
                break;
            case DestroyNotify:
                if (window == followed_) {
                    followed_ = None;
                    update();
                }
                break;
            default:
                break;
        }
    }

    ::Window activeWindow() const {
        const auto active = readProperty<::Window>(display_, root_, activeWindowAtom_, XA_WINDOW);
        return active.empty() ? None : active.front();
    }

    // The game's own window keeps the mask SDL gave it; another client's is watched only while active.
    void follow(::Window window) {
        if (window == own_) window = None;
        if (window == followed_) return;
        const TrappedXErrors trap(display_);
        if (followed_ != None) XSelectInput(display_, followed_, NoEventMask);
        followed_ = window;
        if (followed_ != None) XSelectInput(display_, followed_, PropertyChangeMask | StructureNotifyMask);
    }

    void update() {
        const bool fullscreenActive =
            followed_ != None && isFullscreen(followed_) && liesOnOwnMonitor(followed_);
        if (fullscreenActive == fullscreenActive_) return;
        fullscreenActive_ = fullscreenActive;
        onChange_(fullscreenActive);
    }

    bool isFullscreen(::Window window) const {
        TrappedXErrors trap(display_);
        for (const Atom state : readProperty<Atom>(display_, window, stateAtom_, XA_ATOM)) {
            if (state == fullscreenAtom_) return !trap.any();
        }
        return false;
    }

    // Where the window's middle lies, against the game window's monitor.
    bool liesOnOwnMonitor(::Window window) const {
        TrappedXErrors trap(display_);
        ::Window root = None;
        ::Window child = None;
        int x = 0;
        int y = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        if (!XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) ||
            !XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child) || trap.any()) {
            return false;
        }
        SDL_Rect monitor{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &monitor) != 0) return true;
        const SDL_Point middle{x + static_cast<int>(width / 2), y + static_cast<int>(height / 2)};
        return SDL_PointInRect(&middle, &monitor) == SDL_TRUE;
    }

    SDL_Window* window_;
    Display* display_;
    ::Window own_;
    ::Window root_;
    Atom activeWindowAtom_;
    Atom stateAtom_;
    Atom fullscreenAtom_;
    OnChange onChange_;
    long rootMask_ = NoEventMask;
    ::Window followed_ = None;
    bool fullscreenActive_ = false;
    X11EventWatch events_{[this](const XEvent& event) { handle(event); }};
};

}  // namespace

std::unique_ptr<FullscreenWatch> watchFullscreen(SDL_Window* window, NativeWindow native,
                                                 FullscreenWatch::OnChange onChange) {
    return std::make_unique<X11FullscreenWatch>(window, static_cast<Display*>(native.display),
                                                static_cast<::Window>(native.handle), std::move(onChange));
}

}  // namespace velmor::host
