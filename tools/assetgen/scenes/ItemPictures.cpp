/*
 * Paints six separate props, each on a fresh canvas of its own size that is returned to the
 * caller. The shapes are stacked from back to front, so joints such as a handle entering a case or
 * ears entering a head come from a later shape covering the end of an earlier one. Coordinates are
 * fixed pixel positions inside each picture, so moving one part usually means moving the details
 * drawn on it as well. The miniature figure reuses the girl from the scenes, and changes to her
 * art show up there too.
 */
#include "ItemPictures.hpp"

#include "GirlFigure.hpp"
#include "common/Palette.hpp"
#include "common/PixelGrid.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

// A filled rectangle with a one-pixel outline and its corners rounded off.
void roundedBox(PixelCanvas& c, int x, int y, int w, int h, Rgba fill, Rgba outline) {
    c.fillRect(x, y, w, h, outline);
    c.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
    for (const Point corner :
         {Point{x, y}, Point{x + w - 1, y}, Point{x, y + h - 1}, Point{x + w - 1, y + h - 1}}) {
        c.erase(corner.x, corner.y);
    }
}

}  // namespace

PixelCanvas paintPowerCell() {
    PixelCanvas c(30, 16);
    roundedBox(c, 0, 1, 26, 14, pal::NIGHT3, pal::NIGHT0);
    c.hline(2, 23, 2, pal::STEEL1);
    c.hline(2, 23, 3, pal::NIGHT4);
    c.hline(2, 23, 13, pal::NIGHT2);
    // Terminal cap.
    c.fillRect(25, 4, 4, 8, pal::NIGHT0);
    c.fillRect(26, 5, 2, 6, pal::STEEL0);
    c.vline(27, 5, 10, pal::STEEL1);
    // Charge mark: a lime bolt between two lime bands.
    c.fillRect(3, 4, 2, 9, pal::LIME);
    c.fillRect(21, 4, 2, 9, pal::LIME);
    static const PixelGrid bolt(
        {".....##", "....##.", "...##..", "..#####", ".#####.", "...##..", "..##...", ".##....", "##....."},
        {{'#', pal::LIME}});
    // Nine rows from y 4 end on row 12, the same rows as the two bands. The white glint at (14, 7)
    // falls on column 5 of row 3, a filled cell of the bolt.
    bolt.draw(c, 9, 4);
    c.set(14, 7, pal::WHITE);
    return c;
}

PixelCanvas paintRadio() {
    PixelCanvas c(50, 48);
    // Telescopic aerial and carrying handle.
    c.line(40, 10, 47, 1, pal::STEEL1);
    c.line(41, 10, 48, 1, pal::STEEL0);
    c.fillRect(47, 0, 2, 2, pal::STEEL0);
    c.fillRect(9, 2, 32, 3, pal::NIGHT0);
    c.hline(11, 38, 3, pal::STONE3);
    c.fillRect(9, 2, 3, 9, pal::NIGHT0);
    c.fillRect(38, 2, 3, 9, pal::NIGHT0);
    // Red case with a light top edge and a dark base.
    roundedBox(c, 0, 9, 50, 37, pal::RED_DARK, pal::NIGHT0);
    c.hline(2, 47, 10, pal::PINK);
    c.hline(2, 47, 11, pal::RED);
    c.hline(2, 47, 44, pal::HAIR0);
    // Speaker grille.
    c.outlinedEllipse(14, 28, 10, 11, pal::HAIR0, pal::NIGHT0);
    for (int y = 19; y < 39; y += 2) {
        for (int x = 5; x < 24; x += 2) {
            const int dx = x - 14, dy = y - 28;
            // This is (dx / 10)² + (dy / 11)² < 1 multiplied out to stay in whole numbers. With dx
            // = 9, dy = 3 gives 9801 + 900 = 10701 and gets a hole, while dy = 5 gives 12301 and
            // does not, so the holes stay within the grille.
            if (dx * dx * 121 + dy * dy * 100 < 100 * 121) {
                c.set(x, y, pal::STONE2);
            }
        }
    }
    // Tuning window, warm, with its needle.
    c.fillRect(28, 15, 18, 11, pal::NIGHT0);
    c.fillRect(29, 16, 16, 9, pal::LAMP1);
    c.hline(29, 44, 16, pal::LAMP0);
    for (int x = 30; x < 45; x += 2) {
        c.vline(x, 22, 24, pal::LAMP3);
    }
    // The needle goes in after the scale marks because it shares column 36 with one of them.
    c.vline(36, 17, 24, pal::RED);
    // Two knobs.
    for (const int kx : {32, 42}) {
        c.outlinedEllipse(kx, 34, 3, 3, pal::STEEL0, pal::NIGHT0);
        c.fillEllipse(kx + 1, 35, 2, 2, pal::STEEL1);
        // The dark pixel sits 3 above the centre, on the top edge of the knob, and reads as its
        // pointer.
        c.set(kx, 31, pal::NIGHT0);
    }
    // Feet.
    c.fillRect(5, 45, 5, 3, pal::NIGHT0);
    c.fillRect(40, 45, 5, 3, pal::NIGHT0);
    return c;
}

PixelCanvas paintPc() {
    PixelCanvas c(65, 64);
    // Desktop case.
    roundedBox(c, 0, 45, 65, 19, pal::SKIN0, pal::NIGHT0);
    c.hline(1, 63, 46, pal::WHITE);
    c.fillRect(1, 60, 63, 3, pal::SKIN1);
    c.fillRect(36, 50, 22, 3, pal::SKIN1);
    c.hline(37, 56, 51, pal::NIGHT0);
    c.fillRect(36, 55, 22, 3, pal::SKIN1);
    c.hline(37, 56, 56, pal::NIGHT0);
    c.fillRect(6, 51, 6, 5, pal::SKIN1);
    c.fillRect(7, 52, 4, 3, pal::SKIN0);
    c.fillRect(15, 53, 2, 2, pal::LIME);
    for (int x = 20; x < 32; x += 2) {
        c.vline(x, 50, 57, pal::SKIN1);
    }
    // Monitor on a short neck.
    c.fillRect(24, 40, 17, 6, pal::NIGHT0);
    c.fillRect(25, 40, 15, 5, pal::SKIN1);
    roundedBox(c, 4, 0, 57, 42, pal::SKIN0, pal::NIGHT0);
    c.hline(5, 59, 1, pal::WHITE);
    c.vline(59, 2, 40, pal::SKIN1);
    c.hline(5, 59, 40, pal::SKIN1);
    c.fillRect(9, 4, 47, 30, pal::SKIN1);
    c.fillRect(11, 6, 43, 26, pal::NIGHT0);
    // The glowing screen: a prompt, and a falling-block game waiting to be played.
    c.fillRect(12, 7, 41, 24, pal::NIGHT1);
    // Scan lines fill every other row from 8, and the prompt and the game are painted over them
    // afterwards.
    for (int y = 8; y < 31; y += 2) {
        c.hline(12, 52, y, pal::NIGHT2);
    }
    c.fillRect(14, 9, 3, 1, pal::LIME);
    c.fillRect(18, 9, 9, 1, pal::LIME);
    c.fillRect(14, 11, 12, 1, pal::LIME);
    c.fillRect(14, 13, 2, 2, pal::LIME);
    c.vline(33, 8, 29, pal::CYAN);
    c.vline(48, 8, 29, pal::CYAN);
    // The blocks stand between the walls at x 33 and 48, on a pitch of 3 pixels. Those at y 23 and
    // 26 have already landed; the four pink ones form a single stepped piece still falling.
    const struct {
        int x, y;
        Rgba colour;
    } blocks[] = {{34, 26, pal::RED},  {37, 26, pal::RED},  {40, 26, pal::LIME},   {43, 26, pal::LIME},
                  {34, 23, pal::CYAN}, {43, 23, pal::LIME}, {45, 26, pal::ORANGE}, {45, 23, pal::ORANGE},
                  {40, 12, pal::PINK}, {40, 15, pal::PINK}, {37, 15, pal::PINK},   {37, 18, pal::PINK}};
    for (const auto& b : blocks) {
        c.fillRect(b.x, b.y, 3, 3, b.colour);
        c.set(b.x, b.y, pal::WHITE);
    }
    // Three pixels in the upper left corner suggest light catching the glass.
    c.set(12, 7, pal::RAIN);
    c.set(13, 7, pal::RAIN);
    c.set(12, 8, pal::RAIN);
    // Chin with a badge and a power light.
    c.fillRect(12, 35, 10, 2, pal::SKIN2);
    c.fillRect(50, 35, 3, 2, pal::LIME);
    return c;
}

PixelCanvas paintDoll() {
    PixelCanvas c(50, 59);
    const Rgba seam = pal::LAMP3, fur = pal::SKIN0, shade = pal::SKIN1;
    // Ears: one up, one flopped.
    c.outlinedEllipse(17, 11, 4, 10, fur, seam);
    c.fillEllipse(17, 12, 2, 7, pal::PINK);
    // The bent ear is three nested polygons: the seam colour first, then the fur drawn slightly
    // smaller so that a thin outline remains, then the pink lining.
    c.fillPolygon({{27, 20}, {33, 4}, {40, 2}, {43, 6}, {36, 20}}, seam);
    c.fillPolygon({{28, 20}, {34, 5}, {40, 3}, {42, 6}, {35, 20}}, fur);
    c.fillPolygon({{31, 18}, {35, 8}, {39, 6}, {34, 18}}, pal::PINK);
    // Body, arms and feet.
    c.outlinedEllipse(25, 46, 13, 10, fur, seam);
    c.fillEllipse(28, 49, 10, 7, shade);
    c.fillEllipse(25, 47, 7, 6, pal::WHITE);
    for (const int ax : {10, 40}) {
        c.outlinedEllipse(ax, 44, 3, 5, fur, seam);
    }
    for (const int fx : {15, 35}) {
        c.outlinedEllipse(fx, 54, 6, 3, fur, seam);
        c.fillEllipse(fx, 55, 3, 2, pal::PINK);
    }
    // Head.
    c.outlinedEllipse(25, 27, 14, 10, fur, seam);
    c.fillEllipse(28, 30, 10, 7, shade);
    // Shifted up and to the left of the shaded ellipse before it, this leaves only a crescent of
    // shadow at the lower right of the face.
    c.fillEllipse(24, 26, 11, 8, fur);
    c.fillRect(17, 26, 3, 3, pal::NIGHT0);
    c.fillRect(30, 26, 3, 3, pal::NIGHT0);
    c.set(17, 26, pal::WHITE);
    c.set(30, 26, pal::WHITE);
    c.hline(14, 16, 31, pal::PINK);
    c.hline(33, 35, 31, pal::PINK);
    c.set(24, 30, seam);
    c.set(23, 31, seam);
    c.set(25, 31, seam);
    // A little red scarf, like hers.
    c.fillRect(13, 36, 24, 4, pal::RED);
    c.hline(13, 36, 39, pal::RED_DARK);
    c.fillRect(30, 38, 4, 11, pal::RED);
    c.vline(33, 38, 48, pal::RED_DARK);
    c.hline(30, 33, 49, pal::RED_DARK);
    // Stitches down the middle.
    for (int y = 42; y < 54; y += 3) {
        c.set(25, y, shade);
    }
    return c;
}

PixelCanvas paintFigure() {
    PixelCanvas c(30, 54);
    // Round display stand.
    c.fillEllipse(15, 50, 14, 3, pal::NIGHT0);
    c.fillRect(1, 50, 28, 3, pal::NIGHT0);
    c.fillEllipse(15, 49, 13, 2, pal::STONE2);
    c.hline(6, 24, 48, pal::STONE3);
    c.fillRect(2, 51, 26, 2, pal::NIGHT1);
    c.hline(4, 25, 53, pal::NIGHT0);
    c.fillRect(12, 51, 6, 1, pal::LAMP1);  // name plate
    // The figure: herself, in miniature.
    paintGirlFacing(c, 2, 49 - GIRL_HEIGHT);
    return c;
}

PixelCanvas paintSkateboard() {
    PixelCanvas c(70, 22);
    // Deck with both tails kicked up: grip on top, a neon graphic along the side.
    c.fillPolygon({{5, 4}, {64, 4}, {69, 0}, {70, 3}, {65, 10}, {4, 10}, {0, 3}, {1, 0}}, pal::NIGHT0);
    c.fillPolygon({{6, 5}, {63, 5}, {68, 2}, {68, 3}, {64, 7}, {5, 7}, {1, 3}, {1, 2}}, pal::STONE0);
    c.hline(6, 63, 5, pal::STONE1);
    c.hline(4, 65, 8, pal::MAGENTA);
    c.hline(5, 64, 9, pal::PINK);
    for (int x = 12; x < 58; x += 9) {
        c.set(x, 8, pal::LIME);
        c.set(x + 1, 9, pal::LIME);
    }
    // Trucks and neon wheels.
    for (const int tx : {12, 46}) {
        c.fillRect(tx, 11, 12, 3, pal::NIGHT0);
        c.fillRect(tx + 1, 11, 10, 2, pal::STEEL1);
        c.hline(tx + 1, tx + 10, 11, pal::STEEL0);
        for (const int wx : {tx + 2, tx + 9}) {
            c.outlinedEllipse(wx, 17, 3, 3, pal::LIME, pal::NIGHT0);
            c.fillEllipse(wx + 1, 18, 1, 1, pal::STONE4);
            c.set(wx - 1, 15, pal::WHITE);
        }
    }
    return c;
}

}  // namespace velmor::assetgen
