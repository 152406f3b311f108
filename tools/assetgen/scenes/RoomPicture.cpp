#include "RoomPicture.hpp"

#include <cmath>
#include <numbers>

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 192;
constexpr int FLOOR = 150;
// The window on the back wall and its glass.
constexpr Rect WINDOW = {114, 20, 58, 78};
constexpr Rect GLASS = {118, 24, 50, 70};
// The desk the PC, radio, figure and power cell stand on: its top is at y 127.
constexpr int DESK_LEFT = 12, DESK_RIGHT = 112, DESK_TOP = 127;
// The bed the doll sits on: blanket top at y 144.
constexpr int BED_LEFT = 146, BLANKET_TOP = 144;
constexpr int LAMP_X = 214, LAMP_Y = 62;

double wave(int frame, double phase) {
    return std::sin(2.0 * std::numbers::pi * (frame / double(ROOM_FRAMES) + phase));
}

// The lamp stutters twice in a loop, like an old bulb.
int lampStrength(int frame) {
    switch (frame) {
        case 11:
            return 1;
        case 12:
            return 0;
        case 13:
            return 2;
        case 29:
            return 1;
        default:
            return 3;
    }
}

void paintWall(PixelCanvas& c) {
    c.fillRect(0, 0, WIDTH, FLOOR, pal::NIGHT2);
    // Faint wallpaper stripes.
    for (int x = 3; x < WIDTH; x += 8) {
        c.ditherRect(x, 0, 2, FLOOR, pal::NIGHT1, 6);
    }
    c.fillRect(0, 0, WIDTH, 3, pal::NIGHT1);
    c.hline(0, WIDTH - 1, 3, pal::NIGHT0);
    // Skirting board.
    c.fillRect(0, FLOOR - 4, WIDTH, 4, pal::NIGHT3);
    c.hline(0, WIDTH - 1, FLOOR - 4, pal::NIGHT4);
    // A poster: a city at night, her favourite.
    c.fillRect(84, 32, 20, 26, pal::NIGHT0);
    c.fillRect(85, 33, 18, 24, pal::NIGHT3);
    c.fillRect(85, 45, 18, 12, pal::HAIR1);
    for (int x = 86; x < 102; x += 3) {
        c.fillRect(x, 50 - (x % 5), 2, 7 + (x % 5), pal::NIGHT1);
    }
    c.fillEllipse(98, 38, 2, 2, pal::LAMP0);
}

void paintWindow(PixelCanvas& c) {
    const Rect& w = WINDOW;
    c.fillRect(w.x, w.y, w.w, w.h, pal::STEEL1);
    c.hline(w.x, w.x + w.w - 1, w.y, pal::STEEL0);
    c.vline(w.x, w.y, w.y + w.h - 1, pal::STEEL0);
    c.eraseRect(GLASS.x, GLASS.y, GLASS.w, GLASS.h);
    // Cross bars.
    c.fillRect(GLASS.x + GLASS.w / 2 - 1, GLASS.y, 2, GLASS.h, pal::STEEL1);
    c.fillRect(GLASS.x, GLASS.y + 30, GLASS.w, 2, pal::STEEL1);
    c.hline(GLASS.x, GLASS.x + GLASS.w - 1, GLASS.y + 30, pal::STEEL0);
    // Rain beading on the lower glass edge.
    for (int x = GLASS.x + 2; x < GLASS.x + GLASS.w - 2; x += 7) {
        c.set(x, GLASS.y + GLASS.h - 1, pal::RAIN);
    }
    // Sill.
    c.fillRect(w.x - 6, w.y + w.h, w.w + 12, 4, pal::STEEL0);
    c.hline(w.x - 6, w.x + w.w + 5, w.y + w.h + 4, pal::NIGHT0);
    c.fillRect(w.x - 4, w.y + w.h + 5, w.w + 8, 2, pal::NIGHT1);
}

// Curtains either side of the window; their inner edges swell and settle with the draught.
void paintCurtains(PixelCanvas& c, int frame) {
    const int rodY = WINDOW.y - 5;
    c.hline(WINDOW.x - 14, WINDOW.x + WINDOW.w + 13, rodY, pal::STEEL1);
    c.fillRect(WINDOW.x - 15, rodY - 1, 2, 3, pal::STEEL0);
    c.fillRect(WINDOW.x + WINDOW.w + 13, rodY - 1, 2, 3, pal::STEEL0);
    for (int side = 0; side < 2; ++side) {
        for (int y = rodY + 1; y < WINDOW.y + WINDOW.h + 8; ++y) {
            const double depth = double(y - rodY) / (WINDOW.h + 8);
            const int sway = static_cast<int>(std::lround(depth * 2.0 * wave(frame, side * 0.25)));
            const int width = 10 + static_cast<int>(depth * 5) + sway;
            const int x0 = side == 0 ? WINDOW.x - 12 : WINDOW.x + WINDOW.w + 12 - width;
            for (int i = 0; i < width; ++i) {
                const int fromOuterEdge = side == 0 ? i : width - 1 - i;
                const int fold = fromOuterEdge % 5;
                const Rgba tone = fold == 0 ? pal::HAIR0 : fold == 2 ? pal::RED_DARK : pal::HAIR1;
                c.set(x0 + i, y, tone);
            }
            c.set(side == 0 ? x0 + width - 1 : x0, y, pal::HAIR0);
        }
    }
}

void paintShelf(PixelCanvas& c) {
    const int y = 64;
    c.fillRect(14, y, 60, 3, pal::SKIN2);
    c.hline(14, 73, y, pal::SKIN1);
    c.hline(14, 73, y + 3, pal::HAIR0);
    c.fillRect(20, y + 3, 2, 4, pal::LAMP3);
    c.fillRect(66, y + 3, 2, 4, pal::LAMP3);
    // Books, a small plant and a photo.
    const Rgba spines[] = {pal::RED_DARK, pal::NIGHT4, pal::LAMP3, pal::HAIR1, pal::STONE3, pal::NIGHT4};
    int x = 16;
    for (int i = 0; i < 6; ++i) {
        const int h = 10 + (i * 7) % 5, w = 3 + i % 2;
        c.fillRect(x, y - h, w, h, spines[i]);
        c.hline(x, x + w - 1, y - h + 2, pal::LAMP1);
        x += w;
    }
    c.line(x + 1, y - 1, x + 6, y - 11, pal::STONE3);  // a leaning book
    c.line(x + 2, y - 1, x + 7, y - 11, pal::STONE3);
    c.fillRect(44, y - 6, 6, 6, pal::LAMP3);  // flower pot
    c.fillEllipse(47, y - 10, 5, 4, pal::NIGHT4);
    c.set(45, y - 12, pal::LIME);
    c.set(49, y - 11, pal::LIME);
    c.fillRect(56, y - 11, 10, 11, pal::STEEL0);  // photo frame
    c.fillRect(57, y - 10, 8, 9, pal::NIGHT3);
    c.fillRect(59, y - 8, 4, 5, pal::RED_DARK);
}

void paintDesk(PixelCanvas& c) {
    // Top, front edge and legs; a drawer unit on the left.
    c.fillRect(DESK_LEFT, DESK_TOP, DESK_RIGHT - DESK_LEFT, 4, pal::SKIN2);
    c.hline(DESK_LEFT, DESK_RIGHT - 1, DESK_TOP, pal::SKIN1);
    c.hline(DESK_LEFT, DESK_RIGHT - 1, DESK_TOP + 4, pal::HAIR0);
    c.fillRect(DESK_LEFT + 1, DESK_TOP + 5, DESK_RIGHT - DESK_LEFT - 2, 26, pal::NIGHT0);  // under the desk
    c.fillRect(DESK_LEFT + 2, DESK_TOP + 5, 26, FLOOR + 4 - DESK_TOP - 5, pal::LAMP3);
    for (int y = DESK_TOP + 7; y < FLOOR; y += 9) {
        c.fillRect(DESK_LEFT + 4, y, 22, 7, pal::SKIN2);
        c.hline(DESK_LEFT + 4, DESK_LEFT + 25, y, pal::SKIN1);
        c.hline(DESK_LEFT + 12, DESK_LEFT + 17, y + 3, pal::HAIR0);
    }
    c.fillRect(DESK_RIGHT - 6, DESK_TOP + 5, 4, FLOOR + 6 - DESK_TOP - 5, pal::LAMP3);
    c.vline(DESK_RIGHT - 6, DESK_TOP + 5, FLOOR + 5, pal::SKIN2);
    // A few cables trail down from the desk.
    c.line(40, DESK_TOP + 5, 44, FLOOR + 2, pal::NIGHT1);
    c.line(60, DESK_TOP + 5, 58, FLOOR - 2, pal::NIGHT1);
}

void paintBed(PixelCanvas& c) {
    // Head board against the right wall, then mattress, blanket and pillow.
    c.fillRect(228, 104, 12, FLOOR + 10 - 104, pal::LAMP3);
    c.hline(228, 239, 104, pal::SKIN2);
    c.fillRect(BED_LEFT, BLANKET_TOP + 14, WIDTH - BED_LEFT, 12, pal::LAMP3);
    c.hline(BED_LEFT, WIDTH - 1, BLANKET_TOP + 14, pal::SKIN2);
    c.fillRect(BED_LEFT + 2, BLANKET_TOP + 26, 4, 6, pal::HAIR0);
    c.fillRect(BED_LEFT, BLANKET_TOP, WIDTH - BED_LEFT - 12, 15, pal::NIGHT4);
    c.hline(BED_LEFT, WIDTH - 13, BLANKET_TOP, pal::RAIN);
    c.ditherRect(BED_LEFT, BLANKET_TOP + 1, WIDTH - BED_LEFT - 12, 2, pal::STONE4, 8);
    // Blanket check pattern and its folds over the edge.
    for (int x = BED_LEFT + 4; x < WIDTH - 14; x += 10) {
        c.vline(x, BLANKET_TOP + 3, BLANKET_TOP + 14, pal::NIGHT3);
    }
    c.hline(BED_LEFT, WIDTH - 13, BLANKET_TOP + 8, pal::NIGHT3);
    c.fillRect(BED_LEFT - 2, BLANKET_TOP, 3, 17, pal::NIGHT3);
    c.fillEllipse(218, BLANKET_TOP - 4, 10, 5, pal::STEEL0);
    c.hline(210, 226, BLANKET_TOP - 8, pal::WHITE);
    c.hline(209, 227, BLANKET_TOP, pal::STONE4);
}

void paintFloor(PixelCanvas& c) {
    c.fillRect(0, FLOOR, WIDTH, HEIGHT - FLOOR, pal::HAIR1);
    for (int y = FLOOR + 3, gap = 4; y < HEIGHT; y += gap, gap += 1) {
        c.hline(0, WIDTH - 1, y, pal::HAIR0);
    }
    for (int x = 10; x < WIDTH; x += 37) {
        c.vline(x, FLOOR, HEIGHT - 1, pal::HAIR0);
    }
    c.hline(0, WIDTH - 1, FLOOR, pal::NIGHT0);
    // A round rug in the middle of the room.
    c.fillEllipse(128, 176, 46, 10, pal::NIGHT1);
    c.fillEllipse(128, 176, 44, 9, pal::NIGHT3);
    c.fillEllipse(128, 176, 38, 7, pal::NIGHT4);
    c.fillEllipse(128, 176, 30, 5, pal::NIGHT3);
    c.fillEllipse(128, 176, 20, 3, pal::NIGHT4);
}

// The pendant lamp's pool of light on the wall; it breathes with the flicker.
void paintLampLight(PixelCanvas& c, int frame) {
    const int strength = lampStrength(frame);
    static const Swaps glowOnWall = {{pal::NIGHT2, pal::NIGHT3}, {pal::NIGHT1, pal::NIGHT2}};
    static const Swaps warmCore = {{pal::NIGHT3, pal::NIGHT4}, {pal::NIGHT2, pal::NIGHT3}};
    if (strength > 0) {
        c.shade(LAMP_X, LAMP_Y + 16, 30 + 6 * strength, 26 + 6 * strength, glowOnWall, 8);
        c.shade(LAMP_X, LAMP_Y + 14, 22 + 6 * strength, 18 + 6 * strength, glowOnWall, 16);
    }
    if (strength == 3) {
        c.shade(LAMP_X, LAMP_Y + 12, 18, 14, warmCore, 8);
    }
}

// Pendant lamp over the bed.
void paintLamp(PixelCanvas& c, int frame) {
    const int strength = lampStrength(frame);
    c.vline(LAMP_X, 3, LAMP_Y - 5, pal::NIGHT0);
    c.fillPolygon({{LAMP_X - 3, LAMP_Y - 5},
                   {LAMP_X + 4, LAMP_Y - 5},
                   {LAMP_X + 8, LAMP_Y + 3},
                   {LAMP_X - 7, LAMP_Y + 3}},
                  strength > 0 ? pal::LAMP1 : pal::LAMP3);
    c.hline(LAMP_X - 3, LAMP_X + 3, LAMP_Y - 5, strength > 0 ? pal::LAMP0 : pal::LAMP2);
    c.hline(LAMP_X - 7, LAMP_X + 7, LAMP_Y + 3, pal::LAMP2);
    if (strength > 0) {
        c.hline(LAMP_X - 2, LAMP_X + 2, LAMP_Y + 4, strength > 1 ? pal::WHITE : pal::LAMP0);
        c.ditherRect(LAMP_X - 5, LAMP_Y + 5, 11, 2, pal::LAMP1, 2 * strength);
    }
}

// Her coat and red scarf hanging on a hook by the window.
void paintCoatOnHook(PixelCanvas& c) {
    const int x = 186, y = 46;
    c.fillRect(x + 6, y - 3, 2, 3, pal::STEEL1);
    c.fillPolygon({{x + 1, y - 1}, {x + 13, y - 1}, {x + 16, y + 45}, {x - 2, y + 45}}, pal::NIGHT0);
    c.fillPolygon({{x + 2, y}, {x + 12, y}, {x + 15, y + 44}, {x - 1, y + 44}}, pal::NIGHT3);
    c.fillPolygon({{x + 7, y}, {x + 12, y}, {x + 15, y + 44}, {x + 9, y + 44}}, pal::NIGHT4);
    c.vline(x + 7, y + 2, y + 43, pal::NIGHT2);
    // The scarf, slung over the hook, its two tails hanging long.
    c.fillRect(x + 3, y, 9, 3, pal::RED);
    c.fillRect(x + 3, y + 3, 3, 30, pal::RED);
    c.vline(x + 5, y + 3, y + 32, pal::RED_DARK);
    c.fillRect(x + 9, y + 3, 3, 22, pal::RED);
    c.vline(x + 11, y + 3, y + 24, pal::RED_DARK);
    for (int i = 0; i < 3; ++i) {
        c.set(x + 3 + i, y + 33 + (i % 2), pal::RED);
        c.set(x + 9 + i, y + 25 + (i % 2), pal::RED);
    }
}

// A string of small bulbs along the top of the wall over the bed; they twinkle in turn.
void paintFairyLights(PixelCanvas& c, int frame) {
    constexpr int LEFT = 178, RIGHT = 240, TOP = 10;
    const Rgba bulbs[] = {pal::LAMP0, pal::PINK, pal::CYAN, pal::LIME, pal::LAMP1};
    int bulb = 0;
    for (int x = LEFT; x < RIGHT; ++x) {
        const int sag = (x - LEFT) % 31;
        const int y = TOP + sag * (31 - sag) / 40;
        c.set(x, y, pal::NIGHT0);
        if ((x - LEFT) % 6 == 3) {
            const bool dim = (bulb + frame / 3) % 4 == 0;
            c.set(x, y + 1, dim ? pal::NIGHT4 : bulbs[bulb % 5]);
            c.set(x, y + 2, dim ? pal::NIGHT3 : bulbs[bulb % 5]);
            ++bulb;
        }
    }
}

// A mug on the sill; the steam rises and drifts in a loop of the room's frame count.
void paintCup(PixelCanvas& c, int frame) {
    const int x = WINDOW.x + WINDOW.w - 6, y = WINDOW.y + WINDOW.h;
    c.fillRect(x, y - 7, 7, 7, pal::WHITE);
    c.vline(x + 6, y - 7, y - 1, pal::STEEL0);
    c.hline(x, x + 6, y - 7, pal::STEEL0);
    c.fillRect(x + 1, y - 6, 5, 1, pal::LAMP3);
    c.set(x + 7, y - 5, pal::WHITE);
    c.set(x + 8, y - 4, pal::WHITE);
    c.set(x + 7, y - 3, pal::WHITE);
    c.fillRect(x + 2, y - 4, 2, 2, pal::RED);  // a heart on the mug
    // Two ribbons of steam; puffs travel up three wavelengths per loop, so the last frame meets the first.
    constexpr int RISE = 16, WAVELENGTH = 9, CYCLES_PER_LOOP = 3;
    for (int ribbon = 0; ribbon < 2; ++ribbon) {
        for (int h = 0; h < RISE; ++h) {
            const double travel =
                double(h) / WAVELENGTH - double(CYCLES_PER_LOOP) * frame / ROOM_FRAMES + ribbon * 0.5;
            if (std::sin(2.0 * std::numbers::pi * travel) < -0.2 || h > RISE - 3 * ribbon - 1) {
                continue;
            }
            const int sway = static_cast<int>(
                std::lround(1.4 * std::sin(2.0 * std::numbers::pi * (travel * 0.5 + h / 14.0))));
            const Rgba tone = h < 5 ? pal::RAIN_LIGHT : h < 10 ? pal::STONE4 : pal::STONE3;
            c.set(x + 2 + ribbon * 2 + sway, y - 9 - h, tone);
        }
    }
}

}  // namespace

PixelCanvas paintRoomView() {
    PixelCanvas c(WIDTH, HEIGHT + 1, pal::NIGHT0);
    SeededRandom rng(0x7007);
    paintNightSky(c, rng, {0, 0, WIDTH, 80});
    paintSkyline(c, rng, 0, WIDTH, 80, {10, 40, pal::NIGHT1, pal::NIGHT2, 20});
    // The building across the street fills the lower half of the view.
    paintBrickWall(c, rng, {96, 52, 144, HEIGHT + 1 - 52}, pal::NIGHT1, pal::NIGHT0, pal::NIGHT2);
    c.hline(96, WIDTH - 1, 52, pal::NIGHT3);
    for (int y = 60; y < HEIGHT; y += 22) {
        for (int x = 104; x < WIDTH; x += 18) {
            const bool lit = rng.chance(40);
            c.fillRect(x, y, 10, 12, lit ? pal::LAMP1 : pal::NIGHT0);
            if (lit) {
                c.ditherRect(x, y + 6, 10, 6, pal::LAMP2, 6);
                c.vline(x + 5, y, y + 11, pal::LAMP3);
            }
        }
    }
    // A neon sign hanging off it, throwing pink across the bricks.
    c.shade(160, 70, 26, 30, tinted(pal::HAIR1), 6);
    c.fillRect(156, 56, 9, 38, pal::NIGHT0);
    paintVerticalText(c, 158, 59, "BAR", pal::PINK);
    paintRainStreaks(c, rng, {0, 0, WIDTH, HEIGHT + 1}, 60, pal::NIGHT4);
    return c;
}

PixelCanvas paintRoomFrame(int frame) {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    paintWall(c);
    paintFloor(c);
    paintLampLight(c, frame);
    paintWindow(c);
    paintCurtains(c, frame);
    paintCoatOnHook(c);
    paintFairyLights(c, frame);
    paintLamp(c, frame);
    paintShelf(c);
    paintDesk(c);
    paintBed(c);
    paintCup(c, frame);
    return c;
}

PixelCanvas paintRoomStrip() {
    PixelCanvas strip(WIDTH * ROOM_FRAMES, HEIGHT);
    for (int frame = 0; frame < ROOM_FRAMES; ++frame) {
        strip.blit(paintRoomFrame(frame), frame * WIDTH, 0);
    }
    return strip;
}

}  // namespace velmor::assetgen
