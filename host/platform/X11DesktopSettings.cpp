#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cstdlib>

#include "host/platform/DesktopSettings.hpp"

namespace velmor::host::desktop {

namespace {
constexpr double BASE_DPI = 96.0;
}

// X11 has no scale of its own; desktops publish theirs as the resource Xft.dpi (96 per 100 %), taken as
// it is: 144 is 1.5. Below 100 % the game would lose pixels, so never less than 1.
double displayScale() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1.0;
    double scale = 1.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
            const double dpi = std::strtod(value.addr, nullptr);
            if (dpi > 0) scale = std::max(1.0, dpi / BASE_DPI);
        }
        XrmDestroyDatabase(database);
    }
    XCloseDisplay(display);
    return scale;
}

// No desktop-independent source on X11.
std::optional<std::string> colourTheme() {
    return std::nullopt;
}

}  // namespace velmor::host::desktop
