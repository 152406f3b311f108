#include "frontend/gfx/SheetPacking.hpp"

#include <algorithm>

#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {
namespace {

// Transparent pixels kept around a frame's ink, within the frame: a drawn edge between pixels covers a pixel
// partly, which must then be one that draws nothing.
constexpr double MARGIN = 2;
// Pixels of the sheet copied around what a frame keeps: what the sampler reads past it.
constexpr double RING = 2;

struct Cell {
    Rect kept;    // in the sheet
    Rect copied;  // in the sheet
};

}  // namespace

PackedSheet packSheet(const Texture& sheet, int frameWidth, int frameHeight) {
    const Rect whole{0, 0, double(sheet.width()), double(sheet.height())};
    const int count = frameWidth > 0 ? sheet.width() / frameWidth : 0;
    std::vector<Cell> cells;
    cells.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Rect frame =
            Rect{double(i * frameWidth), 0, double(frameWidth), double(frameHeight)}.intersected(whole);
        // Ink just past the frame counts: a sampler at the frame's edge reads it.
        const Rect ink = sheet.inkWithin(frame.expanded(1));
        const Rect kept =
            ink.empty() ? Rect{frame.x, frame.y, 1, 1} : ink.expanded(MARGIN).intersected(frame);
        cells.push_back({kept, kept.expanded(RING).intersected(whole)});
    }

    double width = 0;
    double top = whole.height;
    double bottom = 0;
    for (const Cell& cell : cells) {
        width += cell.copied.width;
        top = std::min(top, cell.copied.y);
        bottom = std::max(bottom, cell.copied.bottom());
    }
    cairo_surface_t* sheetSurface = nullptr;
    cairo_pattern_get_surface(sheet.pattern(), &sheetSurface);
    CairoSurface packed(cairo_image_surface_create(cairo_image_surface_get_format(sheetSurface),
                                                   std::max(1, static_cast<int>(width)),
                                                   std::max(1, static_cast<int>(bottom - top))));
    const PixmanImage target = pixmanViewOf(packed.get());

    std::vector<PackedSheet::Frame> frames;
    frames.reserve(count);
    double left = 0;
    for (int i = 0; i < count; ++i) {
        const Rect& copied = cells[i].copied;
        const Rect& kept = cells[i].kept;
        // Each cell keeps its height against the others, so that those at the sheet's top or bottom edge
        // lie at the packed picture's.
        const double cellTop = copied.y - top;
        pixman_image_composite32(PIXMAN_OP_SRC, sheet.pixels(), nullptr, target.get(),
                                 static_cast<int>(copied.x), static_cast<int>(copied.y), 0, 0,
                                 static_cast<int>(left), static_cast<int>(cellTop),
                                 static_cast<int>(copied.width), static_cast<int>(copied.height));
        frames.push_back({{left + kept.x - copied.x, cellTop + kept.y - copied.y, kept.width, kept.height},
                          {{double(frameWidth), double(frameHeight)}, {kept.x - i * frameWidth, kept.y}}});
        left += copied.width;
    }
    cairo_surface_mark_dirty(packed.get());
    return {Texture::fromSurface(std::move(packed)), std::move(frames)};
}

}  // namespace velmor::gfx
