#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "host/platform/SystemWindow.hpp"

namespace velmor::host {

namespace {

constexpr long MOVE_RESIZE_MOVE = 8;
constexpr long PRIMARY_BUTTON = 1;
constexpr long SOURCE_APPLICATION = 1;

class X11SystemWindow final : public SystemWindow {
public:
    X11SystemWindow(Display* display, ::Window window) : display_(display), window_(window) {}

    // The window manager moves the window (_NET_WM_MOVERESIZE); it can only take the pointer once the
    // press's implicit grab is released.
    void startMove() override {
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(display_, window_, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
            return;
        XUngrabPointer(display_, CurrentTime);

        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = XInternAtom(display_, "_NET_WM_MOVERESIZE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = rootX;
        event.xclient.data.l[1] = rootY;
        event.xclient.data.l[2] = MOVE_RESIZE_MOVE;
        event.xclient.data.l[3] = PRIMARY_BUTTON;
        event.xclient.data.l[4] = SOURCE_APPLICATION;
        XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display_);
    }

    // A compositing window manager draws shadows for every window by itself.
    void addDropShadow() override {}

    // Without a user or program position in its size hints the window manager places the window itself.
    void leavePlacementToSystem() override {
        XSizeHints* hints = XAllocSizeHints();
        if (hints == nullptr) return;
        long supplied = 0;
        if (XGetWMNormalHints(display_, window_, hints, &supplied)) {
            hints->flags &= ~(USPosition | PPosition);
            XSetWMNormalHints(display_, window_, hints);
        }
        XFree(hints);
    }

    int eventConnection() const override { return ConnectionNumber(display_); }

    // Events read along with a reply wait in Xlib's queue.
    bool hasQueuedEvents() override { return XEventsQueued(display_, QueuedAlready) > 0; }

private:
    Display* display_;
    ::Window window_;
};

}  // namespace

std::unique_ptr<SystemWindow> createSystemWindow(NativeWindow window) {
    return std::make_unique<X11SystemWindow>(static_cast<Display*>(window.display),
                                             static_cast<::Window>(window.handle));
}

}  // namespace velmor::host
