/*
 * Lays finished frames out on larger canvases for viewing. sheets() does the main work: it
 * flattens each sheet into a list of frames, then crops, enlarges and places them in a grid;
 * animation() reuses it by wrapping a single animation. faces() and street() have layouts of their
 * own, with fixed cell sizes.
 */
#include "Preview.hpp"

#include <algorithm>

#include "common/Palette.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace pal = palette;

PixelCanvas crop(const PixelCanvas& frame, Preview::Crop area) {
    PixelCanvas out(area.w, area.h);
    out.blitRegion(frame, area.x, area.y, area.w, area.h, 0, 0);
    return out;
}

// Copies the frames into one list, animation after animation, so the grid can number them straight
// through.
std::vector<PixelCanvas> framesOf(const SpriteSheet& sheet) {
    std::vector<PixelCanvas> frames;
    for (const Animation& animation : sheet.animations) {
        for (const PixelCanvas& frame : animation.frames) frames.push_back(frame);
    }
    return frames;
}

}  // namespace

PixelCanvas Preview::sheets(const std::vector<const SpriteSheet*>& sheets, Crop area, int scale, int perRow) {
    int rows = 0;
    // Rounded up, as each sheet starts on a new row: 23 frames at 8 per row take 3 rows. perRow
    // must be above zero.
    for (const SpriteSheet* sheet : sheets) rows += (sheet->frameCount() + perRow - 1) / perRow;
    // Each cell has a 4-pixel gap. With WIDE at scale 2, a cell is 228 by 156.
    const int cellW = area.w * scale + 4, cellH = area.h * scale + 4;
    PixelCanvas out(perRow * cellW + 4, rows * cellH + static_cast<int>(sheets.size()) * 6 + 4);
    out.fillRect(0, 0, out.width(), out.height(), pal::NIGHT1);
    int row = 0, y0 = 4;
    for (const SpriteSheet* sheet : sheets) {
        const std::vector<PixelCanvas> frames = framesOf(*sheet);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const int x = 4 + static_cast<int>(i % static_cast<std::size_t>(perRow)) * cellW;
            // row counts the rows used by earlier sheets; y0 holds the top margin plus 6 pixels
            // for each sheet already finished.
            const int y = y0 + (row + static_cast<int>(i) / perRow) * cellH;
            out.fillRect(x, y, area.w * scale, area.h * scale, pal::NIGHT0);
            // A ground line one frame pixel thick, drawn before the frame so that the feet cover
            // it.
            out.fillRect(x, y + (GROUND_Y - area.y) * scale, area.w * scale, scale, pal::NIGHT2);
            out.blit(crop(frames[i], area).scaled(scale), x, y);
        }
        row += (static_cast<int>(frames.size()) + perRow - 1) / perRow;
        y0 += 6;
        // y0 has already moved on, so the rule falls inside the 6-pixel gap between this sheet and
        // the next.
        out.fillRect(0, y0 + row * cellH - 5, out.width(), 2, pal::STONE2);
    }
    return out;
}

PixelCanvas Preview::animation(const Animation& animation, Crop area, int scale, int perRow) {
    SpriteSheet single;
    single.animations = {animation};
    // The pointer to the local sheet is enough, since the picture comes back by value.
    return sheets({&single}, area, scale, perRow);
}

PixelCanvas Preview::faces(const std::vector<PixelCanvas>& faces) {
    PixelCanvas out(static_cast<int>(faces.size()) * 140 + 10, 160);
    out.fillRect(0, 0, out.width(), out.height(), pal::NIGHT1);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const int x = 10 + static_cast<int>(i) * 140;
        out.blit(faces[i], x, 10);
        // Roughly the in-game 36 x 36 size, by nearest pixel.
        PixelCanvas small(36, 36);
        for (int y = 0; y < 36; ++y) {
            // Expects faces of 100 by 100: column 35 reads column 97.
            for (int xx = 0; xx < 36; ++xx) small.set(xx, y, faces[i].at(xx * 100 / 36, y * 100 / 36));
        }
        out.blit(small, x, 118);
    }
    return out;
}

PixelCanvas Preview::street(const std::vector<const SpriteSheet*>& sheets) {
    std::size_t longest = 0;
    for (const SpriteSheet* sheet : sheets) longest = std::max(longest, framesOf(*sheet).size());
    // At most 14 frames per sheet are shown, each 80 wide, with one 72-pixel band per sheet.
    PixelCanvas out(static_cast<int>(std::min<std::size_t>(longest, 14)) * 80,
                    static_cast<int>(sheets.size()) * 72);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const bool kerb = (y % 72) > 60;
            // Puddles are blocks of 7 by 5 pixels, chosen where the block column and row add up to
            // a multiple of 23. The kerb, rows 61 to 71 of each band, takes precedence.
            const bool puddle = ((x / 7 + y / 5) % 23) == 0;
            out.set(x, y,
                    kerb     ? pal::STONE1
                    : puddle ? pal::NIGHT3
                             : ((x + y) % 2 ? pal::STONE0 : pal::NIGHT2));
        }
    }
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::vector<PixelCanvas> frames = framesOf(*sheets[s]);
        for (std::size_t i = 0; i < frames.size() && i < 14; ++i) {
            // Columns 56 to 135 of the frame, the middle 80 of WIDE's 112.
            out.blitRegion(frames[i], WIDE.x + 16, WIDE.y, 80, WIDE.h, static_cast<int>(i) * 80,
                           static_cast<int>(s) * 72);
        }
    }
    return out;
}

}  // namespace velmor::assetgen::characters
