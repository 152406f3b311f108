#include "host/window/CoverWatch.hpp"

namespace velmor::host {

// The desktop window manager keeps every window's picture and sends no notice of a window being covered.
std::unique_ptr<CoverWatch> watchCover(NativeWindow, CoverWatch::OnChange) {
    return nullptr;
}

}  // namespace velmor::host
