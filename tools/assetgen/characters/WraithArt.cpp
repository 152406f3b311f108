/*
 * Draws the wraith's sprite sheet and its portrait. An animation fills one Shade per frame;
 * drawShade paints the body from it, and drawWraith lays the umbrella and its drops on top. The
 * umbrella has a canvas of its own, so it can be outlined apart from the body, stay whole while
 * the body dissolves, and fall by itself in the beaten animation. Extras such as the rain whip and
 * the rising motes go on last. The portrait is drawn separately and shares just the cloak and
 * canopy colours.
 */
#include "WraithArt.hpp"

#include <algorithm>
#include <cmath>

#include "Colours.hpp"
#include "Effects.hpp"
#include "Portrait.hpp"
#include "Ribbon.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;
namespace pal = palette;

struct Shade {
    double x = 96;            // middle of the body
    double rise = 0;          // floating higher (+)
    double sway = 0;          // head and shoulders pushed right (+)
    double umbrellaTilt = 0;  // degrees, clockwise
    double wisps = 0;         // phase of the hem's tatters
    double trail = 0;         // the tatters blown back (+ to the left)
    bool eyesBright = false;
    bool struck = false;
    double fade = 0;  // body dissolving, 0 .. 1
    int drip = 0;     // phase of the drops falling from the canopy
};

constexpr Material CLOAK{c::violet1, pal::NIGHT1, pal::NIGHT0, pal::NIGHT0};
constexpr Material CANOPY{pal::HAIR1, pal::NIGHT2, pal::NIGHT1, pal::NIGHT0};
constexpr Material STRUCK_CLOAK{c::violet0, c::violet1, c::violet2, c::violet2};

// The broken umbrella: apex at `apex`, turned by `tilt` radians; drawn open, one side torn.
void drawUmbrella(PixelCanvas& canvas, Vec2 apex, double tilt, bool glowing) {
    // Maps the umbrella's own coordinates, apex at the origin and shaft running down the y axis,
    // into the frame. Drawing every part through it makes them tilt as one piece.
    auto at = [&](double x, double y) { return apex + Vec2{x, y}.rotated(tilt); };
    std::vector<Vec2> dome;
    // Seventeen points along a parabola form the top of the canopy. It drops 10 pixels from apex
    // to rim, so halfway out, at x = 8.5, it is 2.5 down. The ribs, glints and falling drops
    // repeat this formula and have to change with it.
    for (int i = 0; i <= 16; ++i) {
        const double x = -17 + i * 34.0 / 16;
        dome.push_back(at(x, 10 * (x / 17) * (x / 17)));
    }
    // Scalloped hem between the rib tips, right to left.
    for (double x : {13.0, 8.5, 4.0, 0.0, -4.0, -8.5})
        dome.push_back(at(x, x == 0.0 ? 8.0 : 9.0 - std::abs(x) * 0.0));
    Mask canopy(FRAME_WIDTH, FRAME_HEIGHT);
    canopy.polygon(dome);
    // A tear on the left side.
    Mask tear(FRAME_WIDTH, FRAME_HEIGHT);
    tear.polygon({at(-15, 9), at(-9, 9), at(-11.5, 3)});
    canopy.subtract(tear);
    canvas.paint(canopy, CANOPY, {0, -1});
    // Ribs, one snapped and hanging, one poking out.
    for (double x : {-8.5, 4.0, 13.0})
        canvas.line(at(0, 0), at(x, 10 * (x / 17) * (x / 17) + 0.5), pal::NIGHT3);
    // The snapped rib starts under the canopy and hangs past its hem, beside the tear.
    canvas.line(at(-8.5, 5), at(-13, 15), pal::STEEL1);
    canvas.line(at(17, 10), at(20, 13), pal::STEEL1);
    canvas.line(at(0, -2), at(0, 0), pal::STEEL1);
    // Shaft and hooked handle.
    canvas.line(at(0, 1), at(0, 27), pal::STEEL1);
    canvas.line(at(0, 27), at(-2, 29), pal::LAMP3);
    canvas.line(at(-2, 29), at(-3, 27), pal::LAMP3);
    {
        // Glints along the canopy, 1.5 below its upper curve. Glowing packs them every 2 pixels
        // instead of every 4, which gives 17 positions instead of 8.
        for (double x = glowing ? -16 : -14; x <= 16; x += glowing ? 2 : 4) {
            const Vec2 p = at(x, 10 * (x / 17) * (x / 17) + 1.5);
            // Leaves out x between -15 and -9, where the tear has taken the canopy away: three
            // positions when glowing, two otherwise.
            if (std::abs(x + 12) < 3) continue;
            canvas.set(static_cast<int>(p.x), static_cast<int>(p.y), c::violet1.withAlpha(170));
        }
    }
}

// The umbrella on a frame of its own, outlined apart from the body it overlaps.
PixelCanvas umbrellaLayer(Vec2 apex, double tilt, bool glowing) {
    PixelCanvas umbrella(FRAME_WIDTH, FRAME_HEIGHT);
    drawUmbrella(umbrella, apex, tilt, glowing);
    umbrella.outline(c::outline);
    return umbrella;
}

PixelCanvas drawShade(const Shade& shade) {
    PixelCanvas body(FRAME_WIDTH, FRAME_HEIGHT);
    const double top = 23 - shade.rise, hem = 65 - shade.rise;
    // Sway moves the head and shoulders but not the hem, which stays at shade.x, so the cloak
    // slants instead of sliding sideways.
    const double sx = shade.x + shade.sway;
    const Material& cloak = shade.struck ? STRUCK_CLOAK : CLOAK;

    // Tatters streaming from the hem.
    for (int i = 0; i < 4; ++i) {
        // The four tatters hang at -6, -2, 2 and 6 from the middle and fan out by 6 degrees each:
        // 10, 4, -2 and -8 without trail, 50 down to 32 with a trail of 1. The phase step of 1.7
        // keeps them from waving in unison.
        const Vec2 root{shade.x - 6 + i * 4.0, hem - 1};
        auto path = ribbonPath(root, degrees(10 + shade.trail * 40 - i * 6), 5 + (i % 2) * 2,
                               {1.2, 6, shade.wisps + i * 1.7}, 0);
        // Holds the tatters at row 67 or above. Without it they would run into the ground when the
        // body sinks, as the hem reaches 68.5 in the last frame of down().
        for (Vec2& point : path) point.y = std::min(point.y, GROUND_Y - 3.0);
        drawRibbon(body, path, 1.4, 0.6, cloak, false);
    }
    // Long cloak narrowing into a hood.
    Mask cloakMask(FRAME_WIDTH, FRAME_HEIGHT);
    // Upper corners are taken from sx and hem corners from shade.x. The hem alternates between
    // rows above and below its line to look ragged.
    cloakMask.polygon({{sx - 5, top + 2},
                       {sx + 5, top + 2},
                       {sx + 7, top + 10},
                       {shade.x + 9, hem},
                       {shade.x + 5, hem - 2},
                       {shade.x + 2, hem + 1},
                       {shade.x - 2, hem - 2},
                       {shade.x - 6, hem + 1},
                       {shade.x - 9, hem},
                       {sx - 7, top + 10}});
    body.paint(cloakMask, cloak, {1, -1}, 2);
    // A thin arm reaching up to the umbrella's shaft.
    Mask arm(FRAME_WIDTH, FRAME_HEIGHT);
    // The arm ends at sx + 8, the same x that drawWraith gives the hand, so the two have to be
    // moved together.
    arm.taperedCapsule({sx + 4, top + 9}, {sx + 8, top + 2}, 1.5, 1.2);
    body.paintSeparated(arm, cloak, c::outline, {1, -1});
    Mask hood(FRAME_WIDTH, FRAME_HEIGHT);
    hood.ellipse({sx + 1, top - 1}, 5.5, 6);
    body.paint(hood, cloak, {1, -1}, 2);
    // The dark inside of the hood, facing right.
    Mask face(FRAME_WIDTH, FRAME_HEIGHT);
    // Set 2 pixels to the right of the hood's centre, which turns the figure to the right.
    face.ellipse({sx + 3, top}, 3.2, 4);
    body.fill(face, pal::NIGHT0);
    body.outline(c::outline);
    // A faint violet aura around the whole shape.
    const Mask inner = body.opaqueMask().ring();
    // The second ring is taken around the body and the first ring together, so the aura is two
    // layers deep: an even tint inside and a dithered, fainter one outside.
    Mask outer = body.opaqueMask();
    outer.unite(inner);
    outer = outer.ring();
    body.fill(inner, c::violet1.withAlpha(80));
    body.fillDithered(outer, c::violet1.withAlpha(60));

    const int ex = static_cast<int>(sx + 3), ey = static_cast<int>(top - 1);
    const Rgba eye = shade.eyesBright ? pal::WHITE : c::violet0;
    body.set(ex, ey, eye);
    body.set(ex + 3, ey, eye);
    body.set(ex, ey + 1, c::violet1);
    body.set(ex + 3, ey + 1, c::violet1);
    // The eyes' glow fills the hood; brighter when it strikes.
    const Rgba glow = shade.eyesBright ? c::violet0.withAlpha(170) : c::violet1.withAlpha(130);
    // The glow fills a diamond around the point midway between the eyes and skips the eye pixels.
    // The chequered pattern depends on the canvas position, so it stays fixed to the frame while
    // the figure floats through it.
    for (int dy = -2; dy <= 3; ++dy) {
        for (int dx = -2; dx <= 5; ++dx) {
            const bool onEye = dy >= 0 && dy <= 1 && (dx == 0 || dx == 3);
            if (!onEye && (dx + dy + ex + ey) % 2 == 0 && std::abs(dx - 1.5) + std::abs(dy - 0.5) <= 3.5) {
                body.set(ex + dx, ey + dy, glow);
            }
        }
    }
    // Fading happens here, before the umbrella is added, so the umbrella stays whole.
    if (shade.fade > 0) effects::dissolve(body, shade.fade);
    return body;
}

void drawDrops(PixelCanvas& canvas, Vec2 apex, double tilt, int phase) {
    // Three drops leave the canopy's hem and fall, staggered.
    const double hems[] = {-15, 6, 16};
    for (int i = 0; i < 3; ++i) {
        const Vec2 start = apex + Vec2{hems[i], 10 * (hems[i] / 17) * (hems[i] / 17) + 2}.rotated(tilt);
        // A drop falls 5 rows a step and starts again after four steps. At phase 1 the three have
        // fallen 5, 15 and 5 rows.
        const int fall = ((phase + i * 2) % 4) * 5;
        const int x = static_cast<int>(start.x), y = static_cast<int>(start.y) + fall;
        // A drop is two pixels tall; stopping at row 67 keeps its lower pixel above the ground at
        // 70.
        if (y < GROUND_Y - 2) {
            canvas.set(x, y, pal::RAIN);
            canvas.set(x, y + 1, pal::RAIN_LIGHT);
        }
    }
}

PixelCanvas drawWraith(const Shade& shade, bool umbrellaInHand = true) {
    PixelCanvas canvas = drawShade(shade);
    if (umbrellaInHand) {
        const double tilt = degrees(shade.umbrellaTilt);
        const Vec2 hand{shade.x + shade.sway + 8, 28 - shade.rise};
        // The umbrella turns about the hand, with the apex 22 pixels up the shaft. Upright and
        // without sway or rise, the hand is at (104, 28) and the apex at (104, 6).
        const Vec2 apex = hand + Vec2{0, -22}.rotated(tilt);
        canvas.blit(umbrellaLayer(apex, tilt, shade.eyesBright), 0, 0);
        drawDrops(canvas, apex, tilt, shade.drip);
    }
    return canvas;
}

Animation idle() {
    Animation animation{"idle", {}};
    const double rise[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        Shade shade;
        shade.rise = rise[i];
        // Quarter turns bring the wave back to its start after four frames, so the loop has no
        // jump. The drops also repeat every four steps.
        shade.wisps = i * PI / 2;
        shade.drip = i;
        animation.frames.push_back(drawWraith(shade));
    }
    return animation;
}

Animation walkingRight() {
    Animation animation{"walking_right", {}};
    for (int i = 0; i < 4; ++i) {
        Shade shade;
        shade.x = 96 + i * 0.5;
        shade.rise = i % 2;
        shade.sway = 2;
        shade.umbrellaTilt = 8;
        shade.trail = 1;
        shade.wisps = i * PI / 2;
        shade.drip = i;
        animation.frames.push_back(drawWraith(shade));
    }
    return animation;
}

// A whip of rain flung from the umbrella: streaks of water curling `reach` pixels ahead, violet at the edges.
void drawLash(PixelCanvas& canvas, Vec2 from, double reach, bool spray) {
    const double offsets[] = {-3, -1, 1, 3};
    for (std::size_t strand = 0; strand < std::size(offsets); ++strand) {
        // One column per step. `reach` must be above zero, since t divides by it. In the first
        // half no column is skipped, as a remainder of 7 never reaches 7; after that two in seven
        // are left out, shifted by 3 for each strand so that the gaps do not line up.
        for (int i = 0; i <= static_cast<int>(reach); ++i) {
            const double t = i / reach;
            const int x = static_cast<int>(from.x) + i;
            // The strand sinks by 14 along a parabola, with a ripple of 3 pixels on top. Its
            // distance from the middle halves by the end, so the strands draw together.
            const double y =
                from.y + 14 * t * t + 3 * std::sin(t * 6 + strand) + offsets[strand] * (1 - 0.5 * t);
            // Dashes: water breaking into streaks towards the end.
            if ((i + static_cast<int>(strand) * 3) % 7 >= (t < 0.5 ? 7 : 5)) continue;
            const bool edge = strand == 0 || strand + 1 == std::size(offsets);
            canvas.set(x, static_cast<int>(y),
                       edge ? (i % 2 ? c::violet0 : pal::RAIN) : (i % 3 ? pal::RAIN_LIGHT : pal::WHITE));
            // The two inner strands are two pixels thick for the first 70 percent, then thin out.
            if (!edge && t < 0.7) canvas.set(x, static_cast<int>(y) + 1, pal::RAIN);
        }
    }
    if (spray) {
        // Puts the spray where the second strand ends: at t = 1 its ripple is 3 * sin(7), about 2,
        // so the centre is roughly 16 rows below the start.
        const int x = static_cast<int>(from.x + reach), y = static_cast<int>(from.y + 14 + 3 * std::sin(7.0));
        for (const auto& [dx, dy] :
             {std::pair{2, -4}, {4, -1}, {3, 3}, {6, -2}, {5, 5}, {1, -6}, {7, 2}, {9, -1}, {8, 4}}) {
            canvas.set(x + dx, y + dy, dx % 2 ? pal::RAIN : c::violet0);
        }
    }
}

Animation attack() {
    Animation animation{"attack", {}};
    struct Key {
        double sway, tilt, lash;
        bool bright, spray;
    };
    // Two frames draw the umbrella back to -30 degrees, two swing it forward to 34 while the whip
    // grows from 22 to 46, the fifth reaches 50 with spray, and the last settles without a whip.
    const Key keys[] = {
        {-2, -22, 0, true, false}, {-3, -30, 0, true, false}, {3, 20, 22, true, false},
        {5, 34, 46, true, false},  {5, 34, 50, false, true},  {1, 6, 0, false, false},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        Shade shade;
        shade.sway = k.sway;
        shade.umbrellaTilt = k.tilt;
        shade.eyesBright = k.bright;
        // The tatters trail opposite to the lunge: left as the body pushes right, and the other
        // way while it draws back.
        shade.trail = k.sway > 0 ? 1 : -0.5;
        shade.wisps = static_cast<double>(i) * 1.3;
        shade.drip = static_cast<int>(i);
        PixelCanvas frame = drawWraith(shade);
        // This test also keeps a reach of zero away from the division in drawLash.
        if (k.lash > 0) {
            // Repeats the hand position from drawWraith for the default x of 96 and no rise; the
            // two must agree, or the whip comes loose from the umbrella.
            const Vec2 hand{96 + k.sway + 8, 28};
            // The point lies 16 to the right of the shaft and 7 below the apex, near the rim, and
            // turns with the umbrella. At 34 degrees and a reach of 50 the spray ends at x 189 of
            // a frame 192 wide.
            const Vec2 rim = hand + Vec2{16, -15}.rotated(degrees(k.tilt));
            drawLash(frame, rim, k.lash, k.spray);
        }
        animation.frames.push_back(frame);
    }
    return animation;
}

Animation down() {
    Animation animation{"down", {}};
    const double fades[] = {0, 0.2, 0.45, 0.65, 0.85, 0.95, 1, 1};
    for (int i = 0; i < 8; ++i) {
        Shade shade;
        shade.struck = i == 0;
        shade.sway = i == 0 ? -3 : -1;
        // A negative rise lets the body sink by half a pixel a frame, 3.5 in the last one.
        shade.rise = -i * 0.5;
        shade.fade = fades[i];
        shade.wisps = i * 1.1;
        shade.umbrellaTilt = -10;
        // The umbrella is held for two frames. After that it is placed by the tables below, which
        // have six entries for frames 2 to 7.
        PixelCanvas frame = drawWraith(shade, i < 2);
        if (i >= 2) {
            // The umbrella drops, tumbles and comes to rest on its side.
            const double tumble[] = {-25, -60, -95, -100, -100, -100};
            const double heights[] = {22, 40, 55, 55, 55, 55};
            const double tilt = degrees(tumble[i - 2]);
            // The apex moves on by 2 pixels a frame, from x 104 to 114, while the height settles
            // at 55 from the third entry on.
            const Vec2 apex{96 + 8 + (i - 2) * 2.0, heights[i - 2]};
            frame.blit(umbrellaLayer(apex, tilt, false), 0, 0);
        }
        // Motes of the body rise and fade.
        if (i >= 2) {
            // The number of motes swells and thins again: 4, 5, 6, 5, 4 and 3 over frames 2 to 7.
            for (int m = 0; m < 6 - std::abs(i - 4); ++m) {
                // Steps of 5 modulo 13 scatter the motes over x 90 to 102 without a visible row;
                // each frame lifts them by 4.
                const int mx = 90 + (m * 5) % 13, my = 50 - i * 4 - m * 3;
                frame.set(mx, my, m % 2 ? c::violet0 : c::violet1);
            }
        }
        if (i == 7) {
            // What stays: a faint violet wisp over the fallen umbrella.
            frame.set(100, 52, c::violet1);
            frame.set(101, 50, c::violet0);
            frame.set(100, 48, c::violet1);
        }
        animation.frames.push_back(frame);
    }
    return animation;
}

}  // namespace

SpriteSheet WraithArt::sheet() const {
    // Frames are laid out and tagged in this order; 4, 4, 6 and 8 of them make a row 22 * 192 =
    // 4224 pixels wide.
    return SpriteSheet::inLayoutOrder({idle(), walkingRight(), attack(), down()});
}

PixelCanvas WraithArt::face() const {
    Portrait portrait(c::violet1);
    Mask cloak = Portrait::blank();
    cloak.polygon({{4, 50}, {46, 50}, {42, 38}, {34, 34}, {16, 34}, {8, 38}});
    portrait.paint(cloak, CLOAK);
    Mask hood = Portrait::blank();
    hood.ellipse({25, 31}, 14, 17);
    portrait.paint(hood, CLOAK);
    Mask shadow = Portrait::blank();
    shadow.ellipse({25, 33}, 9, 11);
    portrait.canvas().fill(shadow, pal::NIGHT0);
    for (int y = 24; y < 38; ++y) {
        for (int x = 15; x < 36; ++x) {
            // Glow on every other pixel inside an ellipse about 8.9 by 5.5 around (25, 30). The
            // eyes are painted afterwards and cover part of it.
            const double dx = x - 25, dy = y - 30;
            if (dx * dx / 80 + dy * dy / 30 < 1 && (x + y) % 2 == 0)
                portrait.set(x, y, c::violet1.withAlpha(130));
        }
    }
    for (int x : {19, 28}) {
        portrait.fillRect(x, 29, 4, 2, c::violet0);
        portrait.fillRect(x + 1, 29, 2, 1, pal::WHITE);
    }
    // The broken umbrella overhead, dripping.
    Mask canopy = Portrait::blank();
    // The first seven points trace the dome and the rest the scalloped hem back to the left. The
    // tips at x -2 and 52 spread the canopy wider than the cloak, which spans 4 to 46.
    canopy.polygon({{-2, 15},
                    {6, 8},
                    {16, 3},
                    {25, 1},
                    {34, 3},
                    {44, 8},
                    {52, 15},
                    {44, 13},
                    {36, 15},
                    {25, 13},
                    {14, 15},
                    {8, 12}});
    Mask tear = Portrait::blank();
    tear.polygon({{36, 15}, {44, 13}, {40, 6}});
    // Cut out before painting, so that what was painted earlier shows through the tear.
    canopy.subtract(tear);
    portrait.paint(canopy, CANOPY);
    portrait.canvas().line({25, 1}, {14, 15}, pal::NIGHT3);
    portrait.canvas().line({25, 1}, {36, 15}, pal::NIGHT3);
    portrait.canvas().line({39, 8}, {46, 19}, pal::STEEL1);
    for (const auto& [x, y] : {std::pair{6, 19}, {14, 24}, {45, 24}, {8, 31}, {42, 33}}) {
        portrait.set(x, y, pal::RAIN);
        portrait.set(x, y + 1, pal::RAIN_LIGHT);
    }
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
