#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <chrono>
#include <memory>

#include "host/activity/KeyboardWatcher.hpp"
#include "host/activity/LastKeyTime.hpp"

namespace velmor::host {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// Raw key events reach us whatever window has the focus. Version 2.2 is asked for because with 2.0
// none arrive while another client holds a keyboard grab.
bool selectRawKeyEvents(Display* display, int& extensionOpcode) {
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &extensionOpcode, &firstEvent, &firstError))
        return false;
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2) return false;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return true;
}

}  // namespace

void KeyboardWatcher::run() {
    // A connection of our own: the window's connection belongs to the UI thread.
    DisplayConnection display(XOpenDisplay(nullptr));
    int extensionOpcode = 0;
    if (!display || !selectRawKeyEvents(display.get(), extensionOpcode)) return;

    for (;;) {
        XEvent event;
        XNextEvent(display.get(), &event);
        // The event type is known without fetching the event's data, so the key code is never read.
        const XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type == GenericEvent && cookie.extension == extensionOpcode &&
            (cookie.evtype == XI_RawKeyPress || cookie.evtype == XI_RawKeyRelease)) {
            LastKeyTime::process().record(std::chrono::steady_clock::now());
        }
    }
}

}  // namespace velmor::host
