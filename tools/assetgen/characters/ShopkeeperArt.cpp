/*
 * Paints the shopkeeper's portrait back to front and returns the finished canvas. Each shape is a
 * fresh mask handed to the same Portrait, and later paint covers earlier paint, so the order of
 * the blocks decides what stays visible. Small details such as eyes, cheeks and mouth are set
 * last, pixel by pixel, on top of the shapes.
 */
#include "ShopkeeperArt.hpp"

#include "Colours.hpp"
#include "Portrait.hpp"

namespace velmor::assetgen::characters {

namespace c = colours;
namespace pal = palette;

PixelCanvas ShopkeeperArt::face() const {
    Portrait portrait(pal::LAMP1);
    // A warm cardigan over a white collar, a little name tag.
    Mask cardigan = Portrait::blank();
    cardigan.polygon({{2, 50}, {48, 50}, {46, 41}, {36, 36}, {14, 36}, {4, 41}});
    portrait.paint(cardigan, {pal::LAMP2, pal::LAMP3, pal::HAIR1, pal::HAIR0});
    Mask collar = Portrait::blank();
    collar.polygon({{18, 36}, {32, 36}, {29, 43}, {25, 39}, {21, 43}});
    portrait.paint(collar, {pal::WHITE, pal::RAIN_LIGHT, pal::STONE4, pal::STONE3});
    portrait.fillRect(33, 43, 5, 3, pal::LAMP0);
    portrait.fillRect(34, 44, 3, 1, pal::LAMP3);
    // The neck goes over the collar's top edge. The face, painted later, hides its upper rows,
    // since the neck starts at y 30 and the face reaches down to 35.
    Mask neck = Portrait::blank();
    neck.rect(21, 30, 8, 7);
    portrait.paint(neck, {pal::SKIN1, pal::SKIN1, pal::SKIN2, pal::SKIN2});

    // Grey hair in a bun.
    Mask hair = Portrait::blank();
    hair.ellipse({25, 19}, 13, 12).ellipse({25, 6}, 5.5, 4.5);
    portrait.paint(hair, {pal::WHITE, pal::STEEL0, pal::STEEL1, pal::STONE2});
    Mask face = Portrait::blank();
    face.polygon({{15, 17}, {35, 17}, {35.5, 27}, {32, 33}, {27, 35}, {23, 35}, {18, 33}, {14.5, 27}});
    portrait.paint(face, c::skin);
    Mask fringe = Portrait::blank();
    fringe.polygon({{14, 13}, {36, 13}, {36, 18}, {30, 16}, {25, 18}, {20, 16}, {14, 19}});
    portrait.paint(fringe, {pal::WHITE, pal::STEEL0, pal::STEEL1, pal::STONE2});

    // Round glasses over smiling, closed eyes.
    for (const double x : {20.0, 30.0}) {
        // One ellipse minus a smaller one leaves a ring about a pixel wide and keeps the painted
        // skin visible inside it.
        Mask rim = Portrait::blank();
        rim.ellipse({x, 24}, 4.2, 3.8);
        Mask glass = Portrait::blank();
        glass.ellipse({x, 24}, 3.2, 2.8);
        rim.subtract(glass);
        portrait.canvas().fill(rim, pal::LAMP3);
        const int ex = static_cast<int>(x);
        portrait.set(ex - 2, 25, pal::NIGHT0);
        portrait.set(ex - 1, 24, pal::NIGHT0);
        portrait.set(ex, 24, pal::NIGHT0);
        portrait.set(ex + 1, 25, pal::NIGHT0);
        portrait.set(ex - 2, 22, pal::WHITE);
    }
    // The bridge spans the gap between the rims: the left one ends at 20 + 4.2 = 24.2, the right
    // one begins at 30 - 4.2 = 25.8.
    portrait.canvas().line({24, 23}, {26, 23}, pal::LAMP3);
    for (int x : {16, 17, 33, 34}) portrait.set(x, 29, pal::PINK.withAlpha(120));
    // A broad smile.
    portrait.canvas().line({21, 30}, {29, 30}, pal::NIGHT0);
    portrait.fillRect(22, 31, 7, 1, pal::RED_DARK);
    portrait.fillRect(23, 32, 5, 1, pal::SKIN2);
    portrait.set(20, 29, pal::SKIN2);
    portrait.set(30, 29, pal::SKIN2);
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
