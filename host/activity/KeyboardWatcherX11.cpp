#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>

#include "host/activity/HeldKeys.hpp"
#include "host/activity/KeyboardWatcher.hpp"
#include "host/activity/LastKeyTime.hpp"
#include "host/activity/WaylandSession.hpp"

namespace velmor::host {
namespace {

// While a key is held the server sends no raw events for its auto-repeat, so the watcher stamps the time
// itself at this rhythm for as long as a key is down.
constexpr int HELD_KEY_CHECK_MS = 100;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// Raw key events reach us whatever window has the focus. Version 2.2 is asked for because with 2.0
// none arrive while another client holds a keyboard grab. Every device is watched, not only the master
// keyboard: while another program grabs a keyboard device, its events (the release of a held key too)
// reach that device alone, and the master keyboard goes on showing the key down.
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
    XIEventMask mask{XIAllDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return true;
}

// Forgets the held keys that the server shows up, in case their release never came our way.
void confirmHeldKeys(Display* display, HeldKeys& held) {
    char state[HeldKeys::KEYS / 8] = {};
    XQueryKeymap(display, state);
    held.keepOnlyDown(std::span<const unsigned char, HeldKeys::KEYS / 8>(
        reinterpret_cast<const unsigned char*>(state), HeldKeys::KEYS / 8));
}

// Whether an event arrives within `timeoutMs`.
bool eventWithin(Display* display, int timeoutMs) {
    if (XPending(display) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return ::poll(&connection, 1, timeoutMs) > 0 && XPending(display) > 0;
}

void stampNow() {
    LastKeyTime::process().record(std::chrono::steady_clock::now());
}

}  // namespace

void KeyboardWatcher::run() {
    if (isWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")))
        std::cerr << "velmor: " << WAYLAND_NOTICE << std::endl;
    // A connection of our own: the window's connection belongs to the UI thread.
    DisplayConnection display(XOpenDisplay(nullptr));
    int extensionOpcode = 0;
    if (!display || !selectRawKeyEvents(display.get(), extensionOpcode)) return;

    HeldKeys held;
    for (;;) {
        if (held.any() && !eventWithin(display.get(), HELD_KEY_CHECK_MS)) {
            confirmHeldKeys(display.get(), held);
            if (held.any()) stampNow();
            continue;
        }
        XEvent event;
        XNextEvent(display.get(), &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != extensionOpcode) continue;
        const bool press = cookie.evtype == XI_RawKeyPress;
        if (!press && cookie.evtype != XI_RawKeyRelease) continue;
        if (!XGetEventData(display.get(), &cookie)) continue;
        const auto& raw = *static_cast<const XIRawEvent*>(cookie.data);
        // The device's own event; the master keyboard's copy of it would count it twice.
        if (raw.deviceid == raw.sourceid) {
            stampNow();
            if (press) {
                held.press(static_cast<unsigned int>(raw.detail));
            } else {
                held.release(static_cast<unsigned int>(raw.detail));
            }
        }
        XFreeEventData(display.get(), &cookie);
    }
}

}  // namespace velmor::host
