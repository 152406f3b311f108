/*
 * Loads PNG files into memory and paints them, labelled and enlarged, onto one sheet whose height
 * follows from its contents. Pictures are added first; writing then lays them out, creates a
 * surface of the resulting height and draws each entry at the placement with the same index.
 * Measuring and drawing both take the number of frames per row from one helper, so the space
 * reserved matches what is painted.
 */
#include "ContactSheet.hpp"

#include <algorithm>
#include <stdexcept>

namespace velmor::assetgen {

namespace {

constexpr int MARGIN = 12, LABEL_HEIGHT = 18, GAP = 6;

}  // namespace

void ContactSheet::add(const std::filesystem::path& png, const std::string& label, int frameCount) {
    Surface picture(cairo_image_surface_create_from_png(png.string().c_str()));
    // Cairo reports a failed load through the surface's status, not a null pointer; the owning
    // Surface still frees it when this throws.
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot read " + png.string());
    }
    const int w = cairo_image_surface_get_width(picture.get());
    const int h = cairo_image_surface_get_height(picture.get());
    // A count that does not divide the width evenly falls back to one whole picture: 96 pixels
    // with 3 frames gives 32 each, 100 pixels with 3 gives one frame. The stored count is
    // therefore at least 1, which the later divisions need.
    const int frames = frameCount > 1 && w % frameCount == 0 ? frameCount : 1;
    entries_.push_back({label + "  " + std::to_string(w) + "x" + std::to_string(h) +
                            (frames > 1 ? "  " + std::to_string(frames) + " frames" : ""),
                        std::move(picture), frames});
}

int ContactSheet::framesPerRow(const Entry& entry) const {
    const int frameWidth = cairo_image_surface_get_width(entry.picture.get()) / entry.frameCount;
    // n frames have only n - 1 gaps between them, hence the extra GAP in the dividend. On a
    // 1600-wide sheet at scale 2, 32-pixel frames give 1582 / 70 = 22. The lower bound of 1 keeps
    // a frame wider than the sheet from yielding zero.
    return std::clamp((width_ - 2 * MARGIN + GAP) / (frameWidth * scale_ + GAP), 1, entry.frameCount);
}

int ContactSheet::entryWidth(const Entry& entry) const {
    const int frameWidth = cairo_image_surface_get_width(entry.picture.get()) / entry.frameCount;
    // The label's width is estimated at 8 pixels per byte, so a long name over a small picture
    // still pushes its neighbour away.
    return std::max(framesPerRow(entry) * (frameWidth * scale_ + GAP) - GAP,
                    8 * static_cast<int>(entry.label.size()));
}

int ContactSheet::entryHeight(const Entry& entry) const {
    // Rounds up: 10 frames at 4 per row give 13 / 4 = 3 rows.
    const int rows = (entry.frameCount + framesPerRow(entry) - 1) / framesPerRow(entry);
    return LABEL_HEIGHT + rows * (cairo_image_surface_get_height(entry.picture.get()) * scale_ + GAP) +
           MARGIN;
}

std::vector<ContactSheet::Placement> ContactSheet::layOut(int& sheetHeight) const {
    std::vector<Placement> placements;
    int x = MARGIN, y = MARGIN, rowHeight = 0;
    for (const Entry& entry : entries_) {
        // An entry too wide for the sheet stays on a fresh row instead of leaving an empty one
        // above it.
        if (x > MARGIN && x + entryWidth(entry) > width_ - MARGIN) {
            x = MARGIN;
            y += rowHeight;
            rowHeight = 0;
        }
        placements.push_back({x, y});
        x += entryWidth(entry) + 2 * GAP;
        rowHeight = std::max(rowHeight, entryHeight(entry));
    }
    sheetHeight = y + rowHeight + MARGIN;
    return placements;
}

void ContactSheet::drawEntry(cairo_t* cr, const Entry& entry, Placement at) const {
    cairo_set_source_rgb(cr, 0.85, 0.9, 1.0);
    cairo_move_to(cr, at.x, at.y + 13);
    cairo_show_text(cr, entry.label.c_str());
    const int frameWidth = cairo_image_surface_get_width(entry.picture.get()) / entry.frameCount;
    const int frameHeight = cairo_image_surface_get_height(entry.picture.get());
    const int perRow = framesPerRow(entry);
    for (int frame = 0; frame < entry.frameCount; ++frame) {
        const int x = at.x + (frame % perRow) * (frameWidth * scale_ + GAP);
        const int y = at.y + LABEL_HEIGHT + (frame / perRow) * (frameHeight * scale_ + GAP);
        // Checkerboard under the frame so transparent pixels stand out.
        for (int cy = 0; cy < frameHeight * scale_; cy += 8) {
            for (int cx = 0; cx < frameWidth * scale_; cx += 8) {
                const double tone = ((cx + cy) / 8) % 2 == 0 ? 0.32 : 0.38;
                cairo_set_source_rgb(cr, tone, tone, tone + 0.04);
                cairo_rectangle(cr, x + cx, y + cy, std::min(8, frameWidth * scale_ - cx),
                                std::min(8, frameHeight * scale_ - cy));
                cairo_fill(cr);
            }
        }
        cairo_save(cr);
        cairo_rectangle(cr, x, y, frameWidth * scale_, frameHeight * scale_);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale_, scale_);
        // Units here are source pixels, so the strip slides left until the wanted frame meets the
        // origin: frame 2 of 32 pixels shifts by -64. The clip hides its neighbours.
        cairo_set_source_surface(cr, entry.picture.get(), -frame * frameWidth, 0);
        // The filter belongs to the source pattern, so it has to be set again after each change of
        // source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void ContactSheet::write(const std::filesystem::path& out) const {
    int height = 0;
    const std::vector<Placement> placements = layOut(height);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.1, 0.11, 0.16);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        drawEntry(cr, entries_[i], placements[i]);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), out.string().c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + out.string());
    }
}

}  // namespace velmor::assetgen
