/*
 * Draws the drone's four animations and its portrait. An animation function fills a Hover for each
 * frame and drawDrone renders it around the body centre, tilted as a whole. The drone is drawn
 * facing right from the start, so there is no mirroring step and larger x means further forward.
 * Attack and down go on painting the returned canvas, adding the strike, dust and smoke in frame
 * coordinates; those extras therefore lie on top of the drone and get no outline.
 */
#include "DroneArt.hpp"

#include <cmath>

#include "Colours.hpp"
#include "Effects.hpp"
#include "Portrait.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;
namespace pal = palette;

enum class Eye { Calm, Glaring, Flicker, Dim };

// Attack and down initialise this by position, so the order of the fields matters. Attack stops
// after crackle and takes the defaults for the rest.
struct Hover {
    double x = 96, y = 44;  // body centre
    double tilt = 0;        // degrees, nose down positive
    // Just its parity shows, so a plain frame index will do.
    int rotor = 0;          // blade phase
    Eye eye = Eye::Calm;
    bool antennaLit = true;
    bool crackle = false;  // sparks on the prongs
    bool shadow = true;
    bool rotorsOn = true;
    // Cuts off whatever drawDrone painted below the street line.
    bool grounded = false;
};

constexpr Material SHELL{pal::STEEL0, pal::STEEL1, pal::STONE2, pal::STONE1};

// An ellipse as a polygon, so that it can be tilted: with the default 20 steps there is a corner
// every 18 degrees, each turned about the centre. Unlike the offsets given to at in drawDrone, the
// radii are not enlarged here, so callers multiply by k where they want that.
std::vector<Vec2> oval(Vec2 centre, double rx, double ry, double turn, int steps = 20) {
    std::vector<Vec2> points;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * PI * i / steps;
        points.push_back(centre + Vec2{rx * std::cos(t), ry * std::sin(t)}.rotated(turn));
    }
    return points;
}

// Paints antenna, mast and prongs before the shell, which then hides their roots. The outline pass
// follows the solid body; shadow, eye, rotor and sparks come later and stay without one.
PixelCanvas drawDrone(const Hover& hover) {
    PixelCanvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    const double turn = degrees(hover.tilt);
    const Vec2 centre{hover.x, hover.y};
    constexpr double k = 1.15;  // the drone is drawn a little larger than its plan below
    // Turns an offset on the plan into a canvas position, enlarged and tilted with the body.
    // Untilted, at(0, -10) lies 11.5 pixels above the centre. Offsets added to its result are
    // plain pixels.
    auto at = [&](double dx, double dy) { return centre + Vec2{dx * k, dy * k}.rotated(turn); };

    // Antenna at the back, rotor mast on top.
    canvas.line(at(-5, -5), at(-8, -11), pal::STONE3);
    canvas.set(static_cast<int>(at(-8, -12).x), static_cast<int>(at(-8, -12).y),
               hover.antennaLit ? pal::RED : pal::RED_DARK);
    Mask mast(FRAME_WIDTH, FRAME_HEIGHT);
    mast.capsule(at(0, -6), at(0, -9), 0.8);
    canvas.paint(mast, SHELL);

    Mask prongs(FRAME_WIDTH, FRAME_HEIGHT);
    prongs.capsule(at(2, 5), at(5, 10), 0.8).capsule(at(-3, 5), at(-3, 10), 0.8);
    canvas.paint(prongs, {pal::STONE4, pal::STONE3, pal::STONE2, pal::STONE2});

    Mask shell(FRAME_WIDTH, FRAME_HEIGHT);
    shell.polygon(oval(centre, 9 * k, 6.5 * k, turn));
    canvas.paint(shell, SHELL, {}, 2);
    // A worn orange band, and the dark glass of the eye.
    Mask band(FRAME_WIDTH, FRAME_HEIGHT);
    band.polygon({at(-9, 2), at(9, 2), at(8, 3.5), at(-8, 3.5)});
    // The band's upper corners at 9 units reach past the curved shell, so it is cut to the shell's
    // shape.
    band.intersect(shell);
    canvas.fill(band, pal::LAMP2);
    Mask visor(FRAME_WIDTH, FRAME_HEIGHT);
    visor.polygon(oval(at(4, -1), 4.5 * k, 3.2 * k, turn));
    canvas.paint(visor, {pal::NIGHT3, pal::NIGHT1, pal::NIGHT0, pal::NIGHT0});
    canvas.outline(c::outline);
    // The shadow shrinks by 0.12 for each pixel of height and stops at 3: 25 pixels up gives 6,
    // and 50 or more gives 3.
    if (hover.shadow) effects::groundShadow(canvas, hover.x, std::max(3.0, 9 - (GROUND_Y - hover.y) * 0.12));

    // The eye glows over the outline.
    const Vec2 eye = at(5, -1);
    const int ex = static_cast<int>(std::floor(eye.x)), ey = static_cast<int>(std::floor(eye.y));
    switch (hover.eye) {
        case Eye::Glaring:
            // A checkerboard halo with its corners cut off. It is painted first, so the core drawn
            // by the next case covers its middle. The pattern is counted from the eye, not the
            // canvas, so it moves with the drone unchanged.
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    if (std::abs(dx) + std::abs(dy) <= 4 && (dx + dy) % 2 == 0)
                        canvas.set(ex + dx, ey + dy, pal::RED.withAlpha(160));
                }
            }
            // Glaring is the halo plus the calm eye, so it must run on into that case.
            [[fallthrough]];
        case Eye::Calm:
            canvas.fillRect(ex - 1, ey - 1, 3, 3, pal::RED);
            canvas.set(ex, ey, pal::PINK);
            canvas.set(ex, ey - 1, pal::WHITE);
            break;
        case Eye::Flicker:
            canvas.fillRect(ex - 1, ey - 1, 3, 3, pal::WHITE);
            canvas.set(ex + 2, ey, pal::PINK);
            break;
        case Eye::Dim:
            canvas.fillRect(ex - 1, ey, 3, 1, pal::RED_DARK);
            break;
    }

    if (hover.rotorsOn) {
        // Blurred blades: a translucent disc with one blade shown at its phase.
        const Vec2 hub = at(0, -10);
        Mask blur(FRAME_WIDTH, FRAME_HEIGHT);
        blur.polygon(oval(hub, 10 * k, 1.4, turn, 16));
        // Alternating the dither phase makes the disc shimmer from frame to frame.
        canvas.fillDithered(blur, pal::STEEL0.withAlpha(120), hover.rotor % 2);
        // Flips the blade's slant: it runs from (-10, -1) to (10, 1) on even phases and from (10,
        // -1) to (-10, 1) on odd ones, before tilting.
        const double swing = hover.rotor % 2 == 0 ? 1 : -1;
        canvas.line(hub + Vec2{-10 * swing, -1}.rotated(turn), hub + Vec2{10 * swing, 1}.rotated(turn),
                    pal::STEEL0);
        canvas.set(static_cast<int>(hub.x), static_cast<int>(hub.y), pal::STONE2);
    } else {
        // Stopped, one blade bent down.
        const Vec2 hub = at(0, -10);
        canvas.line(hub + Vec2{-8, 0}.rotated(turn), hub, pal::STEEL1);
        canvas.line(hub, hub + Vec2{6, 3}.rotated(turn), pal::STEEL1);
    }
    // The sparks start near the prong ends, which follow the tilt, but their own offsets are not
    // rotated and so point downward at any tilt.
    if (hover.crackle) {
        const Vec2 tip = at(4, 11);
        effects::bolt(canvas, tip, tip + Vec2{4, 3}, {1.5}, pal::WHITE, pal::CYAN);
        effects::bolt(canvas, at(-3, 11), at(-3, 11) + Vec2{-2, 4}, {-1}, pal::WHITE, pal::CYAN);
    }
    // Resting on the street: nothing shows below it.
    if (hover.grounded) effects::clipBelow(canvas, GROUND_Y);
    return canvas;
}

// Rises 2 pixels and sinks back, with the antenna lit for the first half. Four frames, an even
// number, keep the rotor alternating across the loop.
Animation idle() {
    Animation animation{"idle", {}};
    const double bob[] = {0, -1, -2, -1};
    for (int i = 0; i < 4; ++i) {
        Hover hover;
        hover.y += bob[i];
        hover.rotor = i;
        hover.antennaLit = i < 2;
        animation.frames.push_back(drawDrone(hover));
    }
    return animation;
}

Animation walkingRight() {
    Animation animation{"walking_right", {}};
    const double bob[] = {0, -1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        Hover hover;
        // Creeps forward from 96 to 97.5 and drops back when the cycle restarts.
        hover.x += i * 0.5;
        hover.y += bob[i];
        hover.tilt = 12;
        hover.rotor = i;
        hover.antennaLit = i % 2 == 0;
        animation.frames.push_back(drawDrone(hover));
    }
    return animation;
}

Animation attack() {
    Animation animation{"attack", {}};
    struct Key {
        double x, y, tilt;
        Eye eye;
        bool crackle;
        int strike;  // 0 none, 1 bolt, 2 bolt and burst
    };
    // Draws back to x = 93 while charging, lunges to 110, holds there for both strike frames and
    // then drifts back towards the start.
    const Key keys[] = {
        {96, 44, 0, Eye::Glaring, false, 0},   {94, 43, -10, Eye::Glaring, true, 0},
        {93, 42, -14, Eye::Glaring, true, 0},  {104, 46, 16, Eye::Glaring, true, 0},
        {110, 48, 20, Eye::Glaring, false, 1}, {110, 48, 20, Eye::Glaring, false, 2},
        {103, 46, 8, Eye::Calm, true, 0},      {98, 44, 2, Eye::Calm, false, 0},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        Hover hover{k.x, k.y, k.tilt, static_cast<int>(i), k.eye, true, k.crackle};
        PixelCanvas frame = drawDrone(hover);
        if (k.strike > 0) {
            // The start of the bolt by the front prong. This offset is in pixels and is not
            // enlarged; the prong's own end is at (5.75, 11.5) before tilting.
            const Vec2 from = Vec2{k.x, k.y} + Vec2{5, 11}.rotated(degrees(k.tilt));
            // The bolt's reach ignores the tilt: 20 pixels forward in the first strike frame and
            // 26 in the second, both 8 down.
            const Vec2 to = from + Vec2{k.strike == 1 ? 20.0 : 26.0, 8};
            effects::bolt(frame, from, to, {-3, 2, -2, 3}, pal::WHITE, pal::CYAN);
            if (k.strike == 2) {
                effects::bolt(frame, from + Vec2{12, 4}, from + Vec2{20, -4}, {2}, pal::RAIN_LIGHT,
                              pal::CYAN);
                const int bx = static_cast<int>(to.x), by = static_cast<int>(to.y);
                // A cross 7 pixels wide and high at the bolt's end, with a warm pixel on each
                // diagonal.
                for (int r = -3; r <= 3; ++r) {
                    frame.set(bx + r, by, pal::WHITE);
                    frame.set(bx, by + r, pal::WHITE);
                }
                frame.set(bx - 2, by - 2, pal::LAMP0);
                frame.set(bx + 2, by + 2, pal::LAMP0);
                frame.set(bx + 2, by - 2, pal::LAMP0);
                frame.set(bx - 2, by + 2, pal::LAMP0);
            }
        }
        animation.frames.push_back(frame);
    }
    return animation;
}

Animation down() {
    Animation animation{"down", {}};
    struct Key {
        double x, y, tilt;
        Eye eye;
        bool rotors;
        int smoke;
    };
    // Falls from y = 43 to 62.5 in the fourth frame, bounces to 60.5 and settles at 62.5 again.
    // The rotor stops in the third frame, and the smoke grows by one puff per frame.
    const Key keys[] = {
        {94, 43, -20, Eye::Flicker, true, 0}, {93, 50, 25, Eye::Flicker, true, 1},
        {92, 58, 40, Eye::Calm, false, 2},    {92, 62.5, 20, Eye::Flicker, false, 3},
        {92, 60.5, 12, Eye::Dim, false, 4},   {92, 62.5, 16, Eye::Dim, false, 5},
        {92, 62.5, 16, Eye::Dim, false, 6},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        // In field order: antenna dark throughout, sparks on the first hit and on landing, a
        // shadow while y is under 55 (the first two frames), and clipping at the street from the
        // landing on.
        Hover hover{k.x,      k.y,      k.tilt, static_cast<int>(i), k.eye, false, i == 0 || i == 3,
                    k.y < 55, k.rotors, i >= 3};
        PixelCanvas frame = drawDrone(hover);
        if (i == 3) effects::dust(frame, k.x, 12);
        // A thin thread of smoke climbs from the wreck.
        for (int s = 0; s < k.smoke; ++s) {
            // Puffs sway by -1, 0 or 1 pixel, and adding the frame index shifts the pattern so the
            // thread wavers. The lowest puff is at x = 89 in frame 4 and x = 90 in frame 5. Each
            // further puff sits 3 pixels higher.
            const int sx = static_cast<int>(k.x) - 3 + ((s + static_cast<int>(i)) % 3) - 1;
            const int sy = static_cast<int>(k.y) - 10 - s * 3;
            frame.set(sx, sy, s % 2 ? pal::STONE2 : pal::STONE3);
            frame.set(sx + 1, sy - 1, pal::STONE2);
        }
        animation.frames.push_back(frame);
    }
    return animation;
}

}  // namespace

SpriteSheet DroneArt::sheet() const {
    return SpriteSheet::inLayoutOrder({idle(), walkingRight(), attack(), down()});
}

// Layered back to front, with the visor and lens set right of the shell's centre so that it looks
// the way it flies.
PixelCanvas DroneArt::face() const {
    Portrait portrait(pal::RED);
    Mask mast = Portrait::blank();
    mast.rect(23, 7, 4, 8);
    portrait.paint(mast, SHELL);
    portrait.canvas().line({4, 7}, {46, 5}, pal::STEEL0);
    portrait.canvas().line({4, 8}, {46, 6}, pal::STEEL1);
    portrait.canvas().line({11, 17}, {7, 5}, pal::STONE3);
    portrait.fillRect(6, 3, 2, 2, pal::RED);
    Mask shell = Portrait::blank();
    shell.ellipse({25, 31}, 20, 16);
    portrait.paint(shell, SHELL);
    Mask band = Portrait::blank();
    band.rect(5, 39, 40, 3);
    // The rectangle spans the shell's full width, but the shell is narrower this low down, so the
    // ends are cut to its curve.
    band.intersect(shell);
    portrait.canvas().fill(band, pal::LAMP2);
    Mask visor = Portrait::blank();
    visor.ellipse({27, 29}, 13, 9);
    portrait.paint(visor, {pal::NIGHT3, pal::NIGHT1, pal::NIGHT0, pal::NIGHT0});
    // The lens: glow, red iris, bright core.
    for (int y = 20; y < 39; ++y) {
        for (int x = 18; x < 38; ++x) {
            const double dx = x + 0.5 - 28, dy = y + 0.5 - 29;
            // Measures from pixel centres and tints alternate pixels within 8 of the lens centre.
            // The iris, of radius 5 about the same point, is filled afterwards, leaving a ring of
            // glow around it.
            if (dx * dx + dy * dy < 64 && (x + y) % 2 == 0) portrait.set(x, y, pal::RED.withAlpha(150));
        }
    }
    Mask iris = Portrait::blank();
    iris.ellipse({28, 29}, 5, 5);
    portrait.canvas().fill(iris, pal::RED);
    Mask core = Portrait::blank();
    core.ellipse({28, 29}, 2.6, 2.6);
    portrait.canvas().fill(core, pal::PINK);
    portrait.fillRect(27, 27, 2, 2, pal::WHITE);
    portrait.fillRect(11, 33, 2, 1, pal::STONE2);
    portrait.fillRect(14, 36, 3, 1, pal::STONE2);
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
