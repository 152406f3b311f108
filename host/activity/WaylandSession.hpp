#pragma once

#include <string_view>

namespace velmor::host {

// Whether the desktop session is a Wayland one, as its environment tells (WAYLAND_DISPLAY, or
// XDG_SESSION_TYPE "wayland"; either may be null). There the keyboard watcher's X connection reaches only
// the X11 programs that the session runs beside its own.
bool isWaylandSession(const char* waylandDisplay, const char* sessionType);

// Written once per run to the diagnostic log in such a session.
inline constexpr std::string_view WAYLAND_NOTICE =
    "this is a Wayland session: only keys typed into X11 programs count as typing";

}  // namespace velmor::host
