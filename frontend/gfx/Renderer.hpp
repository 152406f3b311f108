#pragma once

#include <cstdint>
#include <filesystem>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/TreePainter.hpp"

namespace velmor::gfx {

// The canvas: a premultiplied 32-bit ARGB image (native byte order, 0xAARRGGBB per pixel) that every
// render() clears to black and draws a tree into, bottom to top. It starts black.
class Renderer {
public:
    Renderer(int width, int height);

    void render(const Node& root);

    const std::uint32_t* pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int strideBytes() const;
    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::filesystem::path& file) const;

    std::uint64_t blurRefreshes() const { return painter_.blurRefreshes(); }

private:
    void clear();

    int width_;
    int height_;
    CairoSurface canvas_;
    CairoContext context_;
    TreePainter painter_;
};

}  // namespace velmor::gfx
