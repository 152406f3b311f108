/*
 * Tells its owner when the game window becomes fully covered and when it shows again. The watch
 * asks the X server for visibility events, receives them through SDL's event watch and reports
 * only changes.
 */
#include <X11/Xlib.h>

#include <utility>

#include "host/window/CoverWatch.hpp"
#include "host/window/X11EventWatch.hpp"

namespace velmor::host {

namespace {

// The X server's visibility notices for the game window, on the window's own connection.
class X11CoverWatch final : public CoverWatch {
public:
    X11CoverWatch(Display* display, ::Window own, OnChange onChange)
        : display_(display), own_(own), onChange_(std::move(onChange)) {
        // Added to the mask SDL chose, never replacing it.
        XSelectInput(display_, own_, ownMask() | VisibilityChangeMask);
    }

    // Takes back its own bit only; the flush sends the request, which Xlib would otherwise just
    // buffer.
    ~X11CoverWatch() override {
        XSelectInput(display_, own_, ownMask() & ~VisibilityChangeMask);
        XFlush(display_);
    }

private:
    long ownMask() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, own_, &attributes);
        return attributes.your_event_mask;
    }

    // A partly covered window counts as uncovered, so going from unobscured to partially obscured
    // reports nothing.
    void handle(const XEvent& event) {
        if (event.type != VisibilityNotify || event.xvisibility.window != own_) return;
        const bool covered = event.xvisibility.state == VisibilityFullyObscured;
        if (covered == covered_) return;
        covered_ = covered;
        onChange_(covered);
    }

    Display* display_;
    ::Window own_;
    OnChange onChange_;
    bool covered_ = false;
    // Declared last, so it is destroyed first and no event reaches members already gone.
    X11EventWatch events_{[this](const XEvent& event) { handle(event); }};
};

}  // namespace

std::unique_ptr<CoverWatch> watchCover(NativeWindow native, CoverWatch::OnChange onChange) {
    return std::make_unique<X11CoverWatch>(static_cast<Display*>(native.display),
                                           static_cast<::Window>(native.handle), std::move(onChange));
}

}  // namespace velmor::host
