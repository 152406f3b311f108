#include <windows.h>

#include <chrono>

#include "host/activity/KeyboardWatcher.hpp"
#include "host/activity/LastKeyTime.hpp"

namespace velmor::host {
namespace {

bool isKeyMessage(WPARAM message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP;
}

// Runs for every key event of the desktop, so it only stamps the time; the event always passes on unchanged.
LRESULT CALLBACK onKeyboardEvent(int code, WPARAM message, LPARAM event) {
    if (code == HC_ACTION && isKeyMessage(message)) {
        LastKeyTime::process().record(std::chrono::steady_clock::now());
    }
    return CallNextHookEx(nullptr, code, message, event);
}

}  // namespace

// Mouse input never counts, so no mouse hook is installed.
void KeyboardWatcher::run() {
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, onKeyboardEvent, nullptr, 0);
    if (hook == nullptr) return;
    // The hook procedure is called on this thread while it waits here; a stray message must not end the wait.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    }
    UnhookWindowsHookEx(hook);
}

}  // namespace velmor::host
