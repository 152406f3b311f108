/*
 * Paints the parts that human figures seen from the side have in common, using joint positions
 * from a skeleton and the materials and radii of an outfit. The caller chooses the order: back
 * arm, legs, its own clothing, head and front arm, then weapon effects. Nothing is kept between
 * calls; each function just paints over what is already on the canvas.
 */
#include "Humanoid.hpp"

#include <algorithm>
#include <cmath>

#include "Colours.hpp"
#include "LimbMask.hpp"
#include "SpriteSheet.hpp"

namespace velmor::assetgen::characters::humanoid {

namespace c = colours;
namespace pal = palette;

namespace {

// Small hands are a 2 x 2 block: a round mask that small would read as a cross.
Mask handMask(Vec2 at, double radius) {
    Mask hand(FRAME_WIDTH, FRAME_HEIGHT);
    // Rounding puts the centre on a corner between pixels. The four nearest pixel centres are then
    // 0.71 away and the next ones 1.58, so a radius of 1.2 takes in just the block of four.
    if (radius < 2) {
        hand.ellipse({std::round(at.x), std::round(at.y)}, 1.2, 1.2);
    } else {
        hand.ellipse(at, radius, radius);
    }
    return hand;
}

}  // namespace

void drawBackArm(PixelCanvas& canvas, const Joints& j, const Outfit& outfit) {
    // Each limb tapers, and both halves use the same radius at the joint, so no step shows at the
    // elbow. The far arm gets no separating line, which lets it recede behind the body.
    canvas.paint(limbMask(j.backShoulder, j.backElbow, outfit.armRadius, outfit.armRadius - 0.2),
                 outfit.backSleeve);
    canvas.paint(limbMask(j.backElbow, j.backHand, outfit.armRadius - 0.2, outfit.armRadius - 0.4),
                 outfit.backSleeve);
    canvas.paint(handMask(j.backHand, outfit.handRadius), outfit.backHand);
}

void drawLegs(PixelCanvas& canvas, const Joints& j, const Outfit& outfit) {
    const double r = outfit.legRadius;
    canvas.paint(limbMask(j.hip, j.backKnee, r, r - 0.2), outfit.backLeg);
    canvas.paint(limbMask(j.backKnee, j.backAnkle, r - 0.2, r - 0.5), outfit.backLeg);
    canvas.paint(limbMask(j.backHeel, j.backToe, outfit.shoeRadius, outfit.shoeRadius - 0.1),
                 outfit.backShoe);
    // The near leg is painted over the far one with a separating line; without it, two legs of
    // similar colour would merge where they cross.
    canvas.paintSeparated(limbMask(j.hip, j.frontKnee, r, r - 0.2), outfit.leg, c::outline);
    canvas.paintSeparated(limbMask(j.frontKnee, j.frontAnkle, r - 0.2, r - 0.5), outfit.leg, c::outline);
    canvas.paint(limbMask(j.frontHeel, j.frontToe, outfit.shoeRadius, outfit.shoeRadius - 0.1), outfit.shoe);
}

void drawFrontArm(PixelCanvas& canvas, const Joints& j, const Outfit& outfit) {
    const double r = outfit.armRadius;
    canvas.paintSeparated(limbMask(j.shoulder, j.frontElbow, r + 0.1, r - 0.1), outfit.sleeve, c::outline);
    canvas.paintSeparated(limbMask(j.frontElbow, j.frontHand, r - 0.1, r - 0.3), outfit.sleeve, c::outline);
    canvas.paint(handMask(j.frontHand, outfit.handRadius), outfit.hand);
}

void drawHead(PixelCanvas& canvas, const PixelGrid& head, Vec2 pivot, const Skeleton& skeleton) {
    const Vec2 at = skeleton.joints().headPivot;
    // Small turns are ignored and the grid is placed on whole pixels, which keeps the hand-drawn
    // face intact. With pivot (5, 13.5) and a joint at (90.2, 40), the grid starts at (85, 27).
    // From 12 degrees on, the head is rotated about the joint.
    if (std::abs(skeleton.headTurn()) < degrees(12)) {
        head.draw(canvas, static_cast<int>(std::lround(at.x - pivot.x)),
                  static_cast<int>(std::lround(at.y - pivot.y)));
    } else {
        head.drawRotated(canvas, at, pivot, skeleton.headTurn());
    }
}

void drawBlade(PixelCanvas& canvas, Vec2 guard, Vec2 tip) {
    const Vec2 d = tip - guard;
    // Offset whole pixels across the blade so a diagonal stays two clean pixel lines.
    const Vec2 lit = std::abs(d.x) > std::abs(d.y) ? Vec2{0, -1} : Vec2{d.y * d.x < 0 ? 1.0 : -1.0, 0};
    canvas.line(guard, tip, pal::STEEL0);
    // The white edge stops a tenth short of the tip and the darker edge covers just the first
    // half, so the blade narrows from three pixels to one.
    canvas.line(guard + lit, tip - d * 0.1 + lit, pal::WHITE);
    canvas.line(guard - lit, guard + d * 0.5 - lit, pal::STEEL1);
}

void drawArcTrail(PixelCanvas& canvas, Vec2 centre, const ArcTrail& trail, const TrailColours& colours) {
    const double low = std::min(trail.from, trail.to), high = std::max(trail.from, trail.to);
    // Limits the scan to a square around the centre. A radius of 27 and a width of 4 give a reach
    // of 33 pixels each way.
    const int reachOut = static_cast<int>(trail.radius + trail.width + 2);
    for (int y = static_cast<int>(centre.y) - reachOut; y <= static_cast<int>(centre.y) + reachOut; ++y) {
        for (int x = static_cast<int>(centre.x) - reachOut; x <= static_cast<int>(centre.x) + reachOut; ++x) {
            const Vec2 v = Vec2{x + 0.5, y + 0.5} - centre;
            // Angles start at 0 straight down and reach 90 to the left. atan2 returns -180 to 180,
            // so whole turns are added until the value is at least low: for a trail from 246 to
            // 168, -150 becomes 210 and lies inside.
            double angle = std::atan2(-v.x, v.y) * 180 / PI;
            while (angle < low) angle += 360;
            if (angle > high) continue;
            // 0 at the old end of the trail, 1 where the blade is now.
            const double t = (angle - trail.from) / (trail.to - trail.from);
            // The band grows from a quarter of the width at the old end to the full width at the
            // blade. For a width of 4, half of it goes from 0.5 to 2.
            const double half = trail.width * (0.25 + 0.75 * t) / 2;
            const double off = v.length() - trail.radius;
            if (std::abs(off) > half) continue;
            // Dropping every other pixel in a checkerboard makes the oldest third look faded
            // without using transparency.
            if (t < 0.35 && (x + y) % 2 == 0) continue;
            const Rgba colour = off > half * 0.3    ? colours.outer
                                : off > -half * 0.4 ? colours.middle
                                                    : colours.inner;
            canvas.set(x, y, t < 0.2 ? colours.inner : colour);
        }
    }
}

void drawFlash(PixelCanvas& canvas, Vec2 at, int size) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    for (int i = -size; i <= size; ++i) {
        const int distance = std::abs(i);
        // For a size of 5, the arms are white up to distance 1, lighter up to 3 and darker at 4
        // and 5.
        const Rgba colour = distance <= 1              ? pal::WHITE
                            : distance <= size / 2 + 1 ? pal::RAIN_LIGHT
                                                       : pal::RAIN;
        canvas.set(x + i, y, colour);
        canvas.set(x, y + i, colour);
    }
    // The diagonals are half as long as the straight arms, 2 pixels for a size of 5, which gives
    // the star its uneven points. The centre is left to the white square below.
    for (int i = -size / 2; i <= size / 2; ++i) {
        if (i == 0) continue;
        canvas.set(x + i, y + i, std::abs(i) <= 1 ? pal::WHITE : pal::LAMP0);
        canvas.set(x + i, y - i, std::abs(i) <= 1 ? pal::WHITE : pal::LAMP0);
    }
    canvas.fillRect(x - 1, y - 1, 3, 3, pal::WHITE);
}

}  // namespace velmor::assetgen::characters::humanoid
