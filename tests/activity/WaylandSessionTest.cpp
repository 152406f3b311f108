/*
 * Runs isWaylandSession over combinations of its two inputs, the display name and the session
 * type, either of which may be null.
 */
#include <gtest/gtest.h>

#include "host/activity/WaylandSession.hpp"

namespace velmor::host {
namespace {

TEST(WaylandSessionTest, EitherVariableTellsAWaylandSession) {
    struct Case {
        const char* waylandDisplay;
        const char* sessionType;
        bool wayland;
    };
    // The third row sets the two against each other: a display name wins over a session type of
    // x11.
    const Case cases[] = {
        {"wayland-0", nullptr, true},
        {nullptr, "wayland", true},
        {"wayland-0", "x11", true},
        {"", "x11", false},
        {nullptr, "x11", false},
        {nullptr, nullptr, false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is not allowed, so the message prints "unset" in its
        // place.
        EXPECT_EQ(isWaylandSession(c.waylandDisplay, c.sessionType), c.wayland)
            << (c.waylandDisplay ? c.waylandDisplay : "unset") << " / "
            << (c.sessionType ? c.sessionType : "unset");
    }
}

}  // namespace
}  // namespace velmor::host
