#pragma once

#include <cstdint>

namespace velmor::bridge {

// The canvas the front end draws and the host shows, in pixels; the window is a whole multiple of it.
constexpr int CANVAS_WIDTH = 240;
constexpr int CANVAS_HEIGHT = 192;

// Premultiplied 32-bit ARGB pixels in native byte order, row after row.
struct CanvasPixels {
    const std::uint32_t* data;
    int width;
    int height;
    int strideBytes;
};

}  // namespace velmor::bridge
