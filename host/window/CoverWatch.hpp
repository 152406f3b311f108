#pragma once

#include <functional>
#include <memory>

#include "host/platform/SystemWindow.hpp"

namespace velmor::host {

// Follows whether the game window lies entirely under other windows, so that nothing needs drawing,
// through the window system's visibility notices, never by asking. It reports every change on the UI
// thread while the window's events are handled. Destroyed before the window.
class CoverWatch {
public:
    using OnChange = std::function<void(bool covered)>;

    CoverWatch() = default;
    CoverWatch(const CoverWatch&) = delete;
    CoverWatch& operator=(const CoverWatch&) = delete;
    virtual ~CoverWatch() = default;
};

// Implemented once per window system; nothing where the system sends no such notice (a compositing one,
// which keeps every window's picture, says a window is never covered).
std::unique_ptr<CoverWatch> watchCover(NativeWindow native, CoverWatch::OnChange onChange);

}  // namespace velmor::host
