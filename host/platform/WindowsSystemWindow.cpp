#include <dwmapi.h>
#include <windows.h>

#include "host/platform/SystemWindow.hpp"

namespace velmor::host {

namespace {

class WindowsSystemWindow final : public SystemWindow {
public:
    explicit WindowsSystemWindow(HWND window) : window_(window) {}

    // A press on the caption starts the system's own move loop.
    void startMove() override {
        ReleaseCapture();
        SendMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }

    // A one-pixel frame extended into the client area makes the desktop window manager draw its shadow.
    void addDropShadow() override {
        const MARGINS margins{1, 1, 1, 1};
        DwmExtendFrameIntoClientArea(window_, &margins);
    }

    // Windows chooses a place only for a window created at CW_USEDEFAULT, which the window layer does not
    // offer; the window stays where it was created.
    void leavePlacementToSystem() override {}

    // None, and always: SDL is asked on every frame here, as it reads the message queue.
    int eventConnection() const override { return NO_DESCRIPTOR; }
    bool hasQueuedEvents() override { return true; }

private:
    HWND window_;
};

}  // namespace

std::unique_ptr<SystemWindow> createSystemWindow(NativeWindow window) {
    return std::make_unique<WindowsSystemWindow>(reinterpret_cast<HWND>(window.handle));
}

}  // namespace velmor::host
