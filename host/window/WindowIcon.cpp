/*
 * Loads a PNG through cairo, converts its pixels to straight alpha in an SDL surface and sets that
 * as the window's icon. When the picture cannot be loaded, the window keeps the icon it had and no
 * error is reported. Both surfaces have owners that free them on every return.
 */
#include "host/window/WindowIcon.hpp"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <cstdint>
#include <memory>

namespace velmor::host {

namespace {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Cairo keeps premultiplied alpha, SDL's icon wants it straight.
std::uint32_t unpremultiply(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // Alpha 0 would divide by zero, and at 255 both forms are the same.
    if (alpha == 0 || alpha == 255) return pixel;
    auto channel = [alpha](std::uint32_t value) {
        // Adding half of alpha rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap
        // holds a channel larger than its alpha to 8 bits.
        return std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha);
    };
    const std::uint32_t red = channel((pixel >> 16) & 0xFF);
    const std::uint32_t green = channel((pixel >> 8) & 0xFF);
    const std::uint32_t blue = channel(pixel & 0xFF);
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace

void applyWindowIcon(SDL_Window* window, const std::filesystem::path& pngFile) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(pngFile, error)) return;
    std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> picture(
        cairo_image_surface_create_from_png(pngFile.string().c_str()));
    // Cairo reports a failed load through the surface's status, not through a null pointer.
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return;
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(picture.get());
    const int width = cairo_image_surface_get_width(picture.get());
    const int height = cairo_image_surface_get_height(picture.get());
    const int stride = cairo_image_surface_get_stride(picture.get());
    const unsigned char* source = cairo_image_surface_get_data(picture.get());
    // Pictures without an alpha channel come as RGB24, whose top byte means nothing.
    const std::uint32_t opaque =
        cairo_image_surface_get_format(picture.get()) == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;

    std::unique_ptr<SDL_Surface, SdlSurfaceDeleter> icon(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon || source == nullptr) return;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source + y * stride);
        auto* to =
            reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < width; ++x) to[x] = unpremultiply(from[x] | opaque);
    }
    // SDL makes its own copy of the icon, so the surface may be freed on return.
    SDL_SetWindowIcon(window, icon.get());
}

}  // namespace velmor::host
