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

constexpr int kWidth = 240, kHeight = 192;
constexpr int kFloor = 150;
// The window on the back wall and its glass.
constexpr Rect kWindow = {114, 20, 58, 78};
constexpr Rect kGlass = {118, 24, 50, 70};
// The desk the PC, radio, figure and power cell stand on: its top is at y 127.
constexpr int kDeskLeft = 12, kDeskRight = 112, kDeskTop = 127;
// The bed the doll sits on: blanket top at y 144.
constexpr int kBedLeft = 146, kBlanketTop = 144;
constexpr int kLampX = 214, kLampY = 62;

double wave(int frame, double phase) {
    return std::sin(2.0 * std::numbers::pi * (frame / double(kRoomFrames) + phase));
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
    c.fillRect(0, 0, kWidth, kFloor, pal::kNight2);
    // Faint wallpaper stripes.
    for (int x = 3; x < kWidth; x += 8) {
        c.ditherRect(x, 0, 2, kFloor, pal::kNight1, 6);
    }
    c.fillRect(0, 0, kWidth, 3, pal::kNight1);
    c.hline(0, kWidth - 1, 3, pal::kNight0);
    // Skirting board.
    c.fillRect(0, kFloor - 4, kWidth, 4, pal::kNight3);
    c.hline(0, kWidth - 1, kFloor - 4, pal::kNight4);
    // A poster: a city at night, her favourite.
    c.fillRect(84, 32, 20, 26, pal::kNight0);
    c.fillRect(85, 33, 18, 24, pal::kNight3);
    c.fillRect(85, 45, 18, 12, pal::kHair1);
    for (int x = 86; x < 102; x += 3) {
        c.fillRect(x, 50 - (x % 5), 2, 7 + (x % 5), pal::kNight1);
    }
    c.fillEllipse(98, 38, 2, 2, pal::kLamp0);
}

void paintWindow(PixelCanvas& c) {
    const Rect& w = kWindow;
    c.fillRect(w.x, w.y, w.w, w.h, pal::kSteel1);
    c.hline(w.x, w.x + w.w - 1, w.y, pal::kSteel0);
    c.vline(w.x, w.y, w.y + w.h - 1, pal::kSteel0);
    c.eraseRect(kGlass.x, kGlass.y, kGlass.w, kGlass.h);
    // Cross bars.
    c.fillRect(kGlass.x + kGlass.w / 2 - 1, kGlass.y, 2, kGlass.h, pal::kSteel1);
    c.fillRect(kGlass.x, kGlass.y + 30, kGlass.w, 2, pal::kSteel1);
    c.hline(kGlass.x, kGlass.x + kGlass.w - 1, kGlass.y + 30, pal::kSteel0);
    // Rain beading on the lower glass edge.
    for (int x = kGlass.x + 2; x < kGlass.x + kGlass.w - 2; x += 7) {
        c.set(x, kGlass.y + kGlass.h - 1, pal::kRain);
    }
    // Sill.
    c.fillRect(w.x - 6, w.y + w.h, w.w + 12, 4, pal::kSteel0);
    c.hline(w.x - 6, w.x + w.w + 5, w.y + w.h + 4, pal::kNight0);
    c.fillRect(w.x - 4, w.y + w.h + 5, w.w + 8, 2, pal::kNight1);
}

// Curtains either side of the window; their inner edges swell and settle with the draught.
void paintCurtains(PixelCanvas& c, int frame) {
    const int rodY = kWindow.y - 5;
    c.hline(kWindow.x - 14, kWindow.x + kWindow.w + 13, rodY, pal::kSteel1);
    c.fillRect(kWindow.x - 15, rodY - 1, 2, 3, pal::kSteel0);
    c.fillRect(kWindow.x + kWindow.w + 13, rodY - 1, 2, 3, pal::kSteel0);
    for (int side = 0; side < 2; ++side) {
        for (int y = rodY + 1; y < kWindow.y + kWindow.h + 8; ++y) {
            const double depth = double(y - rodY) / (kWindow.h + 8);
            const int sway = static_cast<int>(std::lround(depth * 2.0 * wave(frame, side * 0.25)));
            const int width = 10 + static_cast<int>(depth * 5) + sway;
            const int x0 = side == 0 ? kWindow.x - 12 : kWindow.x + kWindow.w + 12 - width;
            for (int i = 0; i < width; ++i) {
                const int fromOuterEdge = side == 0 ? i : width - 1 - i;
                const int fold = fromOuterEdge % 5;
                const Rgba tone = fold == 0 ? pal::kHair0 : fold == 2 ? pal::kRedDark : pal::kHair1;
                c.set(x0 + i, y, tone);
            }
            c.set(side == 0 ? x0 + width - 1 : x0, y, pal::kHair0);
        }
    }
}

void paintShelf(PixelCanvas& c) {
    const int y = 64;
    c.fillRect(14, y, 60, 3, pal::kSkin2);
    c.hline(14, 73, y, pal::kSkin1);
    c.hline(14, 73, y + 3, pal::kHair0);
    c.fillRect(20, y + 3, 2, 4, pal::kLamp3);
    c.fillRect(66, y + 3, 2, 4, pal::kLamp3);
    // Books, a small plant and a photo.
    const Rgba spines[] = {pal::kRedDark, pal::kNight4, pal::kLamp3, pal::kHair1, pal::kStone3, pal::kNight4};
    int x = 16;
    for (int i = 0; i < 6; ++i) {
        const int h = 10 + (i * 7) % 5, w = 3 + i % 2;
        c.fillRect(x, y - h, w, h, spines[i]);
        c.hline(x, x + w - 1, y - h + 2, pal::kLamp1);
        x += w;
    }
    c.line(x + 1, y - 1, x + 6, y - 11, pal::kStone3);  // a leaning book
    c.line(x + 2, y - 1, x + 7, y - 11, pal::kStone3);
    c.fillRect(44, y - 6, 6, 6, pal::kLamp3);  // flower pot
    c.fillEllipse(47, y - 10, 5, 4, pal::kNight4);
    c.set(45, y - 12, pal::kLime);
    c.set(49, y - 11, pal::kLime);
    c.fillRect(56, y - 11, 10, 11, pal::kSteel0);  // photo frame
    c.fillRect(57, y - 10, 8, 9, pal::kNight3);
    c.fillRect(59, y - 8, 4, 5, pal::kRedDark);
}

void paintDesk(PixelCanvas& c) {
    // Top, front edge and legs; a drawer unit on the left.
    c.fillRect(kDeskLeft, kDeskTop, kDeskRight - kDeskLeft, 4, pal::kSkin2);
    c.hline(kDeskLeft, kDeskRight - 1, kDeskTop, pal::kSkin1);
    c.hline(kDeskLeft, kDeskRight - 1, kDeskTop + 4, pal::kHair0);
    c.fillRect(kDeskLeft + 1, kDeskTop + 5, kDeskRight - kDeskLeft - 2, 26, pal::kNight0);  // under the desk
    c.fillRect(kDeskLeft + 2, kDeskTop + 5, 26, kFloor + 4 - kDeskTop - 5, pal::kLamp3);
    for (int y = kDeskTop + 7; y < kFloor; y += 9) {
        c.fillRect(kDeskLeft + 4, y, 22, 7, pal::kSkin2);
        c.hline(kDeskLeft + 4, kDeskLeft + 25, y, pal::kSkin1);
        c.hline(kDeskLeft + 12, kDeskLeft + 17, y + 3, pal::kHair0);
    }
    c.fillRect(kDeskRight - 6, kDeskTop + 5, 4, kFloor + 6 - kDeskTop - 5, pal::kLamp3);
    c.vline(kDeskRight - 6, kDeskTop + 5, kFloor + 5, pal::kSkin2);
    // A few cables trail down from the desk.
    c.line(40, kDeskTop + 5, 44, kFloor + 2, pal::kNight1);
    c.line(60, kDeskTop + 5, 58, kFloor - 2, pal::kNight1);
}

void paintBed(PixelCanvas& c) {
    // Head board against the right wall, then mattress, blanket and pillow.
    c.fillRect(228, 104, 12, kFloor + 10 - 104, pal::kLamp3);
    c.hline(228, 239, 104, pal::kSkin2);
    c.fillRect(kBedLeft, kBlanketTop + 14, kWidth - kBedLeft, 12, pal::kLamp3);
    c.hline(kBedLeft, kWidth - 1, kBlanketTop + 14, pal::kSkin2);
    c.fillRect(kBedLeft + 2, kBlanketTop + 26, 4, 6, pal::kHair0);
    c.fillRect(kBedLeft, kBlanketTop, kWidth - kBedLeft - 12, 15, pal::kNight4);
    c.hline(kBedLeft, kWidth - 13, kBlanketTop, pal::kRain);
    c.ditherRect(kBedLeft, kBlanketTop + 1, kWidth - kBedLeft - 12, 2, pal::kStone4, 8);
    // Blanket check pattern and its folds over the edge.
    for (int x = kBedLeft + 4; x < kWidth - 14; x += 10) {
        c.vline(x, kBlanketTop + 3, kBlanketTop + 14, pal::kNight3);
    }
    c.hline(kBedLeft, kWidth - 13, kBlanketTop + 8, pal::kNight3);
    c.fillRect(kBedLeft - 2, kBlanketTop, 3, 17, pal::kNight3);
    c.fillEllipse(218, kBlanketTop - 4, 10, 5, pal::kSteel0);
    c.hline(210, 226, kBlanketTop - 8, pal::kWhite);
    c.hline(209, 227, kBlanketTop, pal::kStone4);
}

void paintFloor(PixelCanvas& c) {
    c.fillRect(0, kFloor, kWidth, kHeight - kFloor, pal::kHair1);
    for (int y = kFloor + 3, gap = 4; y < kHeight; y += gap, gap += 1) {
        c.hline(0, kWidth - 1, y, pal::kHair0);
    }
    for (int x = 10; x < kWidth; x += 37) {
        c.vline(x, kFloor, kHeight - 1, pal::kHair0);
    }
    c.hline(0, kWidth - 1, kFloor, pal::kNight0);
    // A round rug in the middle of the room.
    c.fillEllipse(128, 176, 46, 10, pal::kNight1);
    c.fillEllipse(128, 176, 44, 9, pal::kNight3);
    c.fillEllipse(128, 176, 38, 7, pal::kNight4);
    c.fillEllipse(128, 176, 30, 5, pal::kNight3);
    c.fillEllipse(128, 176, 20, 3, pal::kNight4);
}

// The pendant lamp's pool of light on the wall; it breathes with the flicker.
void paintLampLight(PixelCanvas& c, int frame) {
    const int strength = lampStrength(frame);
    static const Swaps glowOnWall = {{pal::kNight2, pal::kNight3}, {pal::kNight1, pal::kNight2}};
    static const Swaps warmCore = {{pal::kNight3, pal::kNight4}, {pal::kNight2, pal::kNight3}};
    if (strength > 0) {
        c.shade(kLampX, kLampY + 16, 30 + 6 * strength, 26 + 6 * strength, glowOnWall, 8);
        c.shade(kLampX, kLampY + 14, 22 + 6 * strength, 18 + 6 * strength, glowOnWall, 16);
    }
    if (strength == 3) {
        c.shade(kLampX, kLampY + 12, 18, 14, warmCore, 8);
    }
}

// Pendant lamp over the bed.
void paintLamp(PixelCanvas& c, int frame) {
    const int strength = lampStrength(frame);
    c.vline(kLampX, 3, kLampY - 5, pal::kNight0);
    c.fillPolygon({{kLampX - 3, kLampY - 5},
                   {kLampX + 4, kLampY - 5},
                   {kLampX + 8, kLampY + 3},
                   {kLampX - 7, kLampY + 3}},
                  strength > 0 ? pal::kLamp1 : pal::kLamp3);
    c.hline(kLampX - 3, kLampX + 3, kLampY - 5, strength > 0 ? pal::kLamp0 : pal::kLamp2);
    c.hline(kLampX - 7, kLampX + 7, kLampY + 3, pal::kLamp2);
    if (strength > 0) {
        c.hline(kLampX - 2, kLampX + 2, kLampY + 4, strength > 1 ? pal::kWhite : pal::kLamp0);
        c.ditherRect(kLampX - 5, kLampY + 5, 11, 2, pal::kLamp1, 2 * strength);
    }
}

// Her coat and red scarf hanging on a hook by the window.
void paintCoatOnHook(PixelCanvas& c) {
    const int x = 186, y = 46;
    c.fillRect(x + 6, y - 3, 2, 3, pal::kSteel1);
    c.fillPolygon({{x + 1, y - 1}, {x + 13, y - 1}, {x + 16, y + 45}, {x - 2, y + 45}}, pal::kNight0);
    c.fillPolygon({{x + 2, y}, {x + 12, y}, {x + 15, y + 44}, {x - 1, y + 44}}, pal::kNight3);
    c.fillPolygon({{x + 7, y}, {x + 12, y}, {x + 15, y + 44}, {x + 9, y + 44}}, pal::kNight4);
    c.vline(x + 7, y + 2, y + 43, pal::kNight2);
    // The scarf, slung over the hook, its two tails hanging long.
    c.fillRect(x + 3, y, 9, 3, pal::kRed);
    c.fillRect(x + 3, y + 3, 3, 30, pal::kRed);
    c.vline(x + 5, y + 3, y + 32, pal::kRedDark);
    c.fillRect(x + 9, y + 3, 3, 22, pal::kRed);
    c.vline(x + 11, y + 3, y + 24, pal::kRedDark);
    for (int i = 0; i < 3; ++i) {
        c.set(x + 3 + i, y + 33 + (i % 2), pal::kRed);
        c.set(x + 9 + i, y + 25 + (i % 2), pal::kRed);
    }
}

// A string of small bulbs along the top of the wall over the bed; they twinkle in turn.
void paintFairyLights(PixelCanvas& c, int frame) {
    constexpr int kLeft = 178, kRight = 240, kTop = 10;
    const Rgba bulbs[] = {pal::kLamp0, pal::kPink, pal::kCyan, pal::kLime, pal::kLamp1};
    int bulb = 0;
    for (int x = kLeft; x < kRight; ++x) {
        const int sag = (x - kLeft) % 31;
        const int y = kTop + sag * (31 - sag) / 40;
        c.set(x, y, pal::kNight0);
        if ((x - kLeft) % 6 == 3) {
            const bool dim = (bulb + frame / 3) % 4 == 0;
            c.set(x, y + 1, dim ? pal::kNight4 : bulbs[bulb % 5]);
            c.set(x, y + 2, dim ? pal::kNight3 : bulbs[bulb % 5]);
            ++bulb;
        }
    }
}

// A mug on the sill; the steam rises and drifts in a loop of the room's frame count.
void paintCup(PixelCanvas& c, int frame) {
    const int x = kWindow.x + kWindow.w - 6, y = kWindow.y + kWindow.h;
    c.fillRect(x, y - 7, 7, 7, pal::kWhite);
    c.vline(x + 6, y - 7, y - 1, pal::kSteel0);
    c.hline(x, x + 6, y - 7, pal::kSteel0);
    c.fillRect(x + 1, y - 6, 5, 1, pal::kLamp3);
    c.set(x + 7, y - 5, pal::kWhite);
    c.set(x + 8, y - 4, pal::kWhite);
    c.set(x + 7, y - 3, pal::kWhite);
    c.fillRect(x + 2, y - 4, 2, 2, pal::kRed);  // a heart on the mug
    // Two ribbons of steam; puffs travel up three wavelengths per loop, so the last frame meets the first.
    constexpr int kRise = 16, kWavelength = 9, kCyclesPerLoop = 3;
    for (int ribbon = 0; ribbon < 2; ++ribbon) {
        for (int h = 0; h < kRise; ++h) {
            const double travel =
                double(h) / kWavelength - double(kCyclesPerLoop) * frame / kRoomFrames + ribbon * 0.5;
            if (std::sin(2.0 * std::numbers::pi * travel) < -0.2 || h > kRise - 3 * ribbon - 1) {
                continue;
            }
            const int sway = static_cast<int>(
                std::lround(1.4 * std::sin(2.0 * std::numbers::pi * (travel * 0.5 + h / 14.0))));
            const Rgba tone = h < 5 ? pal::kRainLight : h < 10 ? pal::kStone4 : pal::kStone3;
            c.set(x + 2 + ribbon * 2 + sway, y - 9 - h, tone);
        }
    }
}

}  // namespace

PixelCanvas paintRoomView() {
    PixelCanvas c(kWidth, kHeight + 1, pal::kNight0);
    SeededRandom rng(0x7007);
    paintNightSky(c, rng, {0, 0, kWidth, 80});
    paintSkyline(c, rng, 0, kWidth, 80, {10, 40, pal::kNight1, pal::kNight2, 20});
    // The building across the street fills the lower half of the view.
    paintBrickWall(c, rng, {96, 52, 144, kHeight + 1 - 52}, pal::kNight1, pal::kNight0, pal::kNight2);
    c.hline(96, kWidth - 1, 52, pal::kNight3);
    for (int y = 60; y < kHeight; y += 22) {
        for (int x = 104; x < kWidth; x += 18) {
            const bool lit = rng.chance(40);
            c.fillRect(x, y, 10, 12, lit ? pal::kLamp1 : pal::kNight0);
            if (lit) {
                c.ditherRect(x, y + 6, 10, 6, pal::kLamp2, 6);
                c.vline(x + 5, y, y + 11, pal::kLamp3);
            }
        }
    }
    // A neon sign hanging off it, throwing pink across the bricks.
    c.shade(160, 70, 26, 30, tinted(pal::kHair1), 6);
    c.fillRect(156, 56, 9, 38, pal::kNight0);
    paintVerticalText(c, 158, 59, "BAR", pal::kPink);
    paintRainStreaks(c, rng, {0, 0, kWidth, kHeight + 1}, 60, pal::kNight4);
    return c;
}

PixelCanvas paintRoomFrame(int frame) {
    PixelCanvas c(kWidth, kHeight, pal::kNight0);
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
    PixelCanvas strip(kWidth * kRoomFrames, kHeight);
    for (int frame = 0; frame < kRoomFrames; ++frame) {
        strip.blit(paintRoomFrame(frame), frame * kWidth, 0);
    }
    return strip;
}

}  // namespace velmor::assetgen
