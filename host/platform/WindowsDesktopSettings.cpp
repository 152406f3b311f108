#include <windows.h>

#include "host/platform/DesktopSettings.hpp"

namespace velmor::host::desktop {

// Valid once the process is DPI aware, which the window layer declares before it opens the window.
double displayScale() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 1.0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

std::optional<std::string> colourTheme() {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return lightTheme != 0 ? "light" : "dark";
}

}  // namespace velmor::host::desktop
