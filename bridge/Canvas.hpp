#pragma once

namespace velmor::bridge {

// The canvas the front end draws and the host shows, in pixels; the window is a whole multiple of it.
constexpr int CANVAS_WIDTH = 240;
constexpr int CANVAS_HEIGHT = 192;

}  // namespace velmor::bridge
