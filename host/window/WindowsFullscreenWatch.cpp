#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>
#include <utility>

#include "host/window/FullscreenWatch.hpp"

namespace velmor::host {

namespace {

bool isDesktopOrTaskbar(HWND window) {
    if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    for (const wchar_t* shell : {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
        if (std::wcscmp(name, shell) == 0) return true;
    }
    return false;
}

// The client area, so that a maximized window, whose frame reaches past the screen's edges, never counts.
bool coversMonitor(HWND window, HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    RECT client{};
    if (!GetMonitorInfoW(monitor, &info) || !GetClientRect(window, &client)) return false;
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    if (!ClientToScreen(window, &topLeft) || !ClientToScreen(window, &bottomRight)) return false;
    const RECT& screen = info.rcMonitor;
    return topLeft.x <= screen.left && topLeft.y <= screen.top && bottomRight.x >= screen.right &&
           bottomRight.y >= screen.bottom;
}

// Follows the foreground window through the system's window events, which reach this thread while it
// handles its messages: a new foreground window, and the moves and size changes of it and of the game's
// own window. Programs in exclusive fullscreen or a presentation are known from the shell's notice state.
class WindowsFullscreenWatch final : public FullscreenWatch {
public:
    WindowsFullscreenWatch(HWND own, OnChange onChange) : own_(own), onChange_(std::move(onChange)) {
        current_ = this;
        foregroundHook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                          &WindowsFullscreenWatch::onWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
        ownMovesHook_ = watchMoves(GetCurrentProcessId());
        followForeground();
        update();
    }

    ~WindowsFullscreenWatch() override {
        for (HWINEVENTHOOK hook : {foregroundHook_, ownMovesHook_, foregroundMovesHook_}) {
            if (hook != nullptr) UnhookWinEvent(hook);
        }
        current_ = nullptr;
    }

private:
    // One window per program, and the events carry no context of their own.
    static inline WindowsFullscreenWatch* current_ = nullptr;

    static void CALLBACK onWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                    DWORD) {
        WindowsFullscreenWatch* watch = current_;
        if (watch == nullptr) return;
        if (event == EVENT_SYSTEM_FOREGROUND) {
            watch->followForeground();
            watch->update();
        } else if (object == OBJID_WINDOW && child == CHILDID_SELF &&
                   (window == watch->foreground_ || window == watch->own_)) {
            watch->update();
        }
    }

    static HWINEVENTHOOK watchMoves(DWORD process) {
        return SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                               &WindowsFullscreenWatch::onWinEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    }

    // Moves are watched in the foreground window's program only, not across the desktop.
    void followForeground() {
        foreground_ = GetForegroundWindow();
        DWORD process = 0;
        if (foreground_ != nullptr) GetWindowThreadProcessId(foreground_, &process);
        if (process == foregroundProcess_) return;
        if (foregroundMovesHook_ != nullptr) UnhookWinEvent(foregroundMovesHook_);
        foregroundMovesHook_ = nullptr;
        foregroundProcess_ = process;
        if (process != 0 && process != GetCurrentProcessId()) foregroundMovesHook_ = watchMoves(process);
    }

    void update() {
        const bool fullscreenActive = isFullscreenActive();
        if (fullscreenActive == fullscreenActive_) return;
        fullscreenActive_ = fullscreenActive;
        onChange_(fullscreenActive);
    }

    bool isFullscreenActive() const {
        QUERY_USER_NOTIFICATION_STATE state{};
        if (SUCCEEDED(SHQueryUserNotificationState(&state)) &&
            (state == QUNS_RUNNING_D3D_FULL_SCREEN || state == QUNS_PRESENTATION_MODE)) {
            return true;
        }
        if (foreground_ == nullptr || foreground_ == own_ || isDesktopOrTaskbar(foreground_)) return false;
        return coversMonitor(foreground_, MonitorFromWindow(own_, MONITOR_DEFAULTTONEAREST));
    }

    HWND own_;
    OnChange onChange_;
    HWINEVENTHOOK foregroundHook_ = nullptr;
    HWINEVENTHOOK ownMovesHook_ = nullptr;
    HWINEVENTHOOK foregroundMovesHook_ = nullptr;
    HWND foreground_ = nullptr;
    DWORD foregroundProcess_ = 0;
    bool fullscreenActive_ = false;
};

}  // namespace

std::unique_ptr<FullscreenWatch> watchFullscreen(SDL_Window*, NativeWindow native,
                                                 FullscreenWatch::OnChange onChange) {
    return std::make_unique<WindowsFullscreenWatch>(reinterpret_cast<HWND>(native.handle),
                                                    std::move(onChange));
}

}  // namespace velmor::host
