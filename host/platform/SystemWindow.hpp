#pragma once

#include <cstdint>
#include <memory>

#include "host/platform/WakeSignal.hpp"

namespace velmor::host {

// The operating system's own handles of the game window: X11 display and window id, or an HWND (with
// `display` unused).
struct NativeWindow {
    void* display = nullptr;
    std::uintptr_t handle = 0;
};

// What the window needs from the operating system beyond what the window layer offers.
class SystemWindow {
public:
    virtual ~SystemWindow() = default;
    // A system move of the window that follows the mouse while the primary button stays down, as a
    // title-bar drag would. Called while the button is down.
    virtual void startMove() = 0;
    // The system's shadow around a window without a frame, where the system draws one itself.
    virtual void addDropShadow() = 0;
    // Before the window is first shown: forget the position it was created with, so that the system
    // chooses where it opens.
    virtual void leavePlacementToSystem() = 0;
    // The connection to the window system, readable when the system has sent the program something; a
    // descriptor for WakeSignal, NO_DESCRIPTOR where the system has none.
    virtual int eventConnection() const = 0;
    // Whether events already read from the connection wait in the window library's queue, where waiting on
    // the connection does not see them.
    virtual bool hasQueuedEvents() = 0;
};

// Implemented once per operating system.
std::unique_ptr<SystemWindow> createSystemWindow(NativeWindow window);

}  // namespace velmor::host
