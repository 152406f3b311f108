/*
 * Either of two environment strings is enough to mark the session as Wayland; an empty
 * WAYLAND_DISPLAY counts as unset.
 */
#include "host/activity/WaylandSession.hpp"

namespace velmor::host {

bool isWaylandSession(const char* waylandDisplay, const char* sessionType) {
    const bool waylandDisplayNamed = waylandDisplay != nullptr && *waylandDisplay != '\0';
    return waylandDisplayNamed || (sessionType != nullptr && std::string_view(sessionType) == "wayland");
}

}  // namespace velmor::host
