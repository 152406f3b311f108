/*
 * Draws one profile frame from a pose. A skeleton turns the pose's angles into joint positions,
 * and the limbs, coat, scarf and sword are then placed from those joints. Parts are painted from
 * the far side of the body to the near side, so the order of calls decides what covers what. The
 * outline closes the body, and the blade, its light trail, the flash and the dust are added
 * afterwards without one.
 */
#include "GirlSide.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Colours.hpp"
#include "Effects.hpp"
#include "GirlHead.hpp"
#include "Humanoid.hpp"
#include "LimbMask.hpp"
#include "Ribbon.hpp"
#include "SpriteSheet.hpp"
#include "common/PixelGrid.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;
namespace pal = palette;

// Both lengths run along the tool's direction from the front hand. With the 1.5 left for the
// guard, the blade's tip is 25.5 from the hand.
constexpr double GRIP = 3, BLADE = 24;

// Facing left; the neck's lower end sits at column 5, row 13. Closed eyes replace rows 7 and 8.
const PixelGrid& profileHead(bool eyesClosed) {
    // clang-format off
    static const std::vector<std::string> rows = {
        "....ooooo....",
        "..oohhhhhoo..",
        ".ohhHHhhhhhoo",
        "ohhHhhrrphhho",
        "ohHhhhRrhhhho",
        "ohhhhhhhhhhho",
        "oshhhhhhhhhho",
        "osseSShhhhhho",
        "sssesShhhhhho",
        "ossssShhhhhho",
        "omssSShhhhhho",
        ".ossSShhhhho.",
        "..oSSShhhho..",
        "...oSSooo....",
    };
    // clang-format on
    static const PixelGrid open(rows, girlHeadLegend());
    static const PixelGrid closed = [] {
        std::vector<std::string> shut = rows;
        // The open eye is two pixels high in column 3; closed, it becomes a flat line over columns
        // 2 and 3 of the lower row. Replacement rows must keep the width of 13.
        shut[7] = "ossSSShhhhhho";
        shut[8] = "sseesShhhhhho";
        return PixelGrid(shut, girlHeadLegend());
    }();
    return eyesClosed ? closed : open;
}

// The coat from collar to hem, which follows whichever knee leads and trails.
std::vector<Vec2> coatOutline(const Skeleton& skeleton, double flare) {
    // The outline is worked out in the skeleton's local frame, where a smaller x is farther
    // forward, and is moved onto the canvas only at the end. The comparisons of x and y below
    // depend on that.
    const Joints& j = skeleton.local();
    const Vec2 f = skeleton.forwardLocal(), u = skeleton.upLocal();
    const Vec2 waist = j.hip + u * 3.0;
    const bool frontAhead = j.frontKnee.x < j.backKnee.x;
    const Vec2 leading = frontAhead ? j.frontKnee : j.backKnee,
               trailing = frontAhead ? j.backKnee : j.frontKnee;
    // The front hem reaches two pixels past the leading knee but never falls behind the front of
    // the hip, so the coat still covers her when both knees are back.
    const Vec2 hemFront{std::min(leading.x - 2.0, j.hip.x + f.x * 3.0), leading.y};
    // Flare pushes the rear hem back and up: a flare of 4 moves it 4 pixels back and 1.6 up.
    const Vec2 hemBack{std::max(trailing.x + 3.0, j.hip.x - f.x * 3.5) + flare,
                       std::max(leading.y, trailing.y) + 0.5 - flare * 0.4};
    std::vector<Vec2> outline = {
        j.neck + f * 2.0, j.neck + f * 3.5 - u * 3.0, waist + f * 3.0, hemFront, hemBack,
        j.hip - f * 3.5,  j.neck - f * 3.5 - u * 2.0, j.neck - f * 2.5};
    for (Vec2& point : outline) point = skeleton.place(point);
    return outline;
}

}  // namespace

PixelCanvas GirlSide::draw(const SidePose& pose) const {
    PixelCanvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    const Skeleton skeleton(pose, Proportions{});
    const Joints& j = skeleton.joints();
    const Vec2 forward = skeleton.forward(), up = skeleton.up(), blade = skeleton.toolDirection();
    const Vec2 pommel = j.frontHand - blade * GRIP, guard = j.frontHand + blade * 1.5,
               tip = guard + blade * BLADE;
    const humanoid::Outfit outfit{c::coat,    {pal::NIGHT3, pal::NIGHT2, pal::NIGHT1, pal::NIGHT1},
                                  c::tights,  {pal::HAIR1, pal::HAIR0, pal::NIGHT0, pal::NIGHT0},
                                  c::sneaker, {pal::STEEL0, pal::STEEL0, pal::STEEL1, pal::STEEL1},
                                  c::skin,    {pal::SKIN1, pal::SKIN1, pal::SKIN2, pal::SKIN2}};
    const Material grip{pal::LAMP2, pal::LAMP3, pal::HAIR0, pal::HAIR0};

    // The spot is fixed instead of tied to the hand, so the sword lies still while the body goes
    // on falling over the next frames.
    if (pose.swordDropped) {
        // Dropped where she knelt; her body lies in front of it.
        const Vec2 hilt{86, GROUND_Y - 1.5}, end{hilt.x - 26, GROUND_Y - 1.5};
        canvas.paint(limbMask(hilt + Vec2{3, 0}, hilt, 0.9, 0.9), grip);
        canvas.line(hilt + Vec2{0, -2}, hilt + Vec2{0, 1}, pal::STEEL1);
        canvas.line(hilt - Vec2{1, 0}, end, pal::STEEL0);
        canvas.line(hilt - Vec2{1, 1}, end + Vec2{2, -1}, pal::WHITE);
    }

    auto tail = ribbonPath(j.neck - forward * 2.0 - up, degrees(pose.scarfAngle), pose.scarfLength,
                           {pose.scarfAmplitude, 13, degrees(pose.scarfPhase)}, 2.0);
    // Rows grow downwards, so taking the smaller y lays the scarf along the ground instead of
    // letting it sink below.
    for (Vec2& point : tail) point.y = std::min(point.y, GROUND_Y - 2.0);
    if (!pose.scarfInFront) drawRibbon(canvas, tail, 2.0, 1.3, c::scarf);

    humanoid::drawBackArm(canvas, j, outfit);

    // The empty sheath across her back.
    canvas.paint(limbMask(j.neck - forward * 4.0 + up * 2.0, j.hip - forward * 4.5 - up * 3.0, 1.1, 1.0),
                 {pal::LAMP3, pal::HAIR1, pal::HAIR0, pal::HAIR0});

    // Legs come before the coat, which then covers the thighs down to the hem.
    humanoid::drawLegs(canvas, j, outfit);

    Mask coat(FRAME_WIDTH, FRAME_HEIGHT);
    coat.polygon(coatOutline(skeleton, pose.flare));
    canvas.paintSeparated(coat, c::coat, c::outline, {}, 2);
    const Vec2 waist = j.hip + up * 3.0;
    canvas.line(waist + forward * 2.5, waist - forward * 3.0, pal::NIGHT1);

    // The pivot is the point of the head grid that is laid on the skeleton's head joint, here the
    // bottom of the neck.
    humanoid::drawHead(canvas, profileHead(pose.eyesClosed), {5.0, 13.5}, skeleton);
    Mask wrap(FRAME_WIDTH, FRAME_HEIGHT);
    wrap.ellipse(j.neck - up * 0.5, 3.6, 2.3);
    canvas.paint(wrap, c::scarf);

    // The grip goes between coat and front arm, so that the hand painted next closes over it.
    if (!pose.swordDropped) canvas.paint(limbMask(pommel, j.frontHand, 0.9, 0.9), grip);
    humanoid::drawFrontArm(canvas, j, outfit);

    if (pose.scarfInFront) drawRibbon(canvas, tail, 2.0, 1.3, c::scarf);
    // Outlining now keeps the thin blade and the light effects free of a dark border; anything
    // that needs one must be drawn above.
    canvas.outline(c::outline);

    if (!pose.swordDropped) {
        // The direction turned by a quarter gives the crosspiece, two pixels to each side of the
        // blade.
        const Vec2 side{-blade.y, blade.x};
        canvas.line(guard + side * 2.0, guard - side * 2.0, pal::STEEL1);
        canvas.set(static_cast<int>(std::floor(guard.x)), static_cast<int>(std::floor(guard.y)), pal::LAMP1);
        humanoid::drawBlade(canvas, guard + blade, tip);
    }
    if (pose.streak.radius > 0) {
        humanoid::drawArcTrail(canvas, j.shoulder, pose.streak, {pal::WHITE, pal::RAIN_LIGHT, pal::RAIN});
    }
    // The flash is centred on the tip computed at the top, so it follows the sword angle of the
    // pose.
    if (pose.flash) humanoid::drawFlash(canvas, tip, 5);
    if (pose.dust) effects::dust(canvas, j.hip.x, 14);
    return canvas;
}

}  // namespace velmor::assetgen::characters
