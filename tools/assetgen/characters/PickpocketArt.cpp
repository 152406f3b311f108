/*
 * Turns short tables of joint angles into finished sprite frames, and draws a matching portrait.
 * Each animation function fills one Pose per frame, from crouch() or from a BodyKey, and hands it
 * to drawThief(), which builds the skeleton and paints the figure from back to front. sheet()
 * gathers the four animations. face() shares only the colours with them: it layers plain shapes on
 * a Portrait, whose finish() must come last.
 */
#include "PickpocketArt.hpp"

#include "Colours.hpp"
#include "Effects.hpp"
#include "Humanoid.hpp"
#include "LimbMask.hpp"
#include "Portrait.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;
namespace pal = palette;

// Facing left like every posed figure; the frames are mirrored to face right.
const PixelGrid& hoodedHead() {
    // Built on the first call and shared afterwards. The pivot {6.0, 13.0} that drawThief() passes
    // is the middle of 13 columns and the last of 14 rows, so a change of grid size has to move
    // the pivot too.
    static const PixelGrid grid(
        {
            "....ooooo....",
            "..ooHHhhhoo..",
            ".oHHhhhhhhdo.",
            "oHhhhhhhhhddo",
            "oHkkkhhhhhhdo",
            "ohkkkkkhhhhdo",
            "okeekkkdhhhdo",
            "okkkkkkdhhhdo",
            "ossskkkdhhhdo",
            "ommmmkkdhhddo",
            ".ommmmkdhhddo",
            "..ommmdddddo.",
            "...oommdddo..",
            ".....ooooo...",
        },
        {{'o', c::outline},
         {'H', pal::STONE3},
         {'h', pal::STONE2},
         {'d', pal::STONE1},
         {'k', pal::NIGHT0},
         {'e', pal::LAMP0},
         {'s', pal::SKIN2},
         {'m', pal::NIGHT2}});
    return grid;
}

// What drawThief() needs for one frame. The defaults give a knife in the hand and no effects.
struct Pose : BodyPose {
    bool knifeDropped = false;
    int glint = 0;  // size of the flash at the knife's point
    bool speedLines = false;
    bool dust = false;
};

constexpr Proportions BUILD{13, 10, 9, 7, 6.5, 2, 6, 4, 3.2};
constexpr Material HOODIE{pal::STONE3, pal::STONE2, pal::STONE1, pal::STONE0};
// Filled by position, in the order Outfit declares: each front material is followed by its back
// one, then come the arm, leg, hand and shoe radii. The back sleeve is HOODIE moved along by one
// entry, and the back leg follows the front leg in the same way, which sets the far limbs apart
// from the near ones.
const humanoid::Outfit OUTFIT{HOODIE,
                              {pal::STONE2, pal::STONE1, pal::STONE0, pal::NIGHT1},
                              {pal::NIGHT3, pal::NIGHT2, pal::NIGHT1, pal::NIGHT0},
                              {pal::NIGHT2, pal::NIGHT1, pal::NIGHT0, pal::NIGHT0},
                              {pal::WHITE, pal::STONE4, pal::STONE3, pal::STONE2},
                              {pal::STONE3, pal::STONE3, pal::STONE2, pal::STONE1},
                              {pal::SKIN1, pal::SKIN1, pal::SKIN2, pal::SKIN2},
                              {pal::SKIN2, pal::SKIN2, pal::SKIN2, pal::SKIN2},
                              1.9,
                              2.1,
                              1.3,
                              1.5};

// Later parts cover earlier ones, so the order of the calls is the depth order: back arm, legs,
// hoodie, head, grip, front arm.
PixelCanvas drawThief(const Pose& pose) {
    PixelCanvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    const Skeleton skeleton(pose, BUILD);
    const Joints& j = skeleton.joints();
    const Vec2 f = skeleton.forwardLocal(), u = skeleton.upLocal();
    const Vec2 knife = skeleton.toolDirection();
    // The blade starts 1.5 steps beyond the hand and ends 9.5 steps from it; the speed lines and
    // the glint are placed from the same tip.
    const Vec2 guard = j.frontHand + knife * 1.5, tip = guard + knife * 8.0;

    // The dropped knife has fixed canvas coordinates, so it stays put from frame to frame while
    // the body moves. Drawn first, it can be covered by the figure, and it still gets the outline.
    if (pose.knifeDropped) {
        canvas.line({70, GROUND_Y - 1.0}, {74, GROUND_Y - 1.0}, pal::HAIR0);
        canvas.line({64, GROUND_Y - 1.0}, {69, GROUND_Y - 1.0}, pal::STEEL0);
        canvas.set(65, GROUND_Y - 2, pal::WHITE);
    }
    humanoid::drawBackArm(canvas, j, OUTFIT);
    humanoid::drawLegs(canvas, j, OUTFIT);

    // A baggy hoodie down to the hips, its hood hanging at the back.
    const Joints& l = skeleton.local();
    // The garment is worked out in the skeleton's local frame, from local joints and the local f
    // and u. Each point goes through place() before it is drawn; the limbs use j, which needs no
    // such step.
    const Vec2 waist = l.hip + u * 3.0;
    std::vector<Vec2> hoodie = {l.neck + f * 2.5,          l.neck + f * 4.5 - u * 4.0,
                                waist + f * 4.5,           l.hip + f * 4.0 - u * 2.0,
                                l.hip - f * 4.5 - u * 2.0, l.neck - f * 5.0 - u * 3.0,
                                l.neck - f * 4.0 + u * 1.0};
    for (Vec2& point : hoodie) point = skeleton.place(point);
    Mask body(FRAME_WIDTH, FRAME_HEIGHT);
    body.polygon(hoodie);
    // The seam keeps the hoodie readable where it overlaps the back arm and legs. The empty braces
    // keep the default light from the upper left.
    canvas.paintSeparated(body, HOODIE, c::outline, {}, 2);
    // The pocket seam and the lime drawstrings.
    canvas.line(skeleton.place(waist + f * 3.5), skeleton.place(waist - f * 1.0), pal::STONE1);
    const Vec2 collar = skeleton.place(l.neck + f * 3.0 - u * 1.0);
    canvas.set(static_cast<int>(collar.x), static_cast<int>(collar.y), pal::LIME);
    canvas.set(static_cast<int>(collar.x), static_cast<int>(collar.y) + 1, pal::LIME);
    canvas.set(static_cast<int>(collar.x) + 1, static_cast<int>(collar.y) + 3, pal::LIME);

    humanoid::drawHead(canvas, hoodedHead(), {6.0, 13.0}, skeleton);
    // The grip goes under the front arm so that the hand closes over its end. The blade has to
    // wait until after the outline.
    if (!pose.knifeDropped)
        canvas.paint(limbMask(j.frontHand - knife * 2.5, j.frontHand, 0.9, 0.9),
                     {pal::HAIR1, pal::HAIR0, pal::NIGHT0, pal::NIGHT0});
    humanoid::drawFrontArm(canvas, j, OUTFIT);
    // A lime stripe down the sleeve.
    canvas.line(lerp(j.shoulder, j.frontElbow, 0.3), lerp(j.shoulder, j.frontElbow, 0.8), pal::LIME);
    // Everything drawn so far gets one common border. The blade, speed lines, glint and dust
    // follow, so this pass puts no dark edge around them.
    canvas.outline(c::outline);

    if (!pose.knifeDropped) humanoid::drawBlade(canvas, guard, tip);
    if (pose.speedLines) {
        // Three streaks trail behind the tip: they start 6, 9 and 12 steps back, sit 3 pixels
        // above, level and 3 below, and are 8, 6 and 4 steps long. Their far ends therefore nearly
        // line up, at 14, 15 and 16 steps.
        for (int i = 0; i < 3; ++i) {
            const Vec2 start = tip - knife * (6.0 + i * 3) + Vec2{0, (i - 1) * 3.0};
            canvas.line(start, start - knife * (8.0 - i * 2), i == 1 ? pal::RAIN_LIGHT : pal::RAIN);
        }
    }
    if (pose.glint > 0) humanoid::drawFlash(canvas, tip, pose.glint);
    if (pose.dust) effects::dust(canvas, j.hip.x, 14);
    return effects::mirrored(canvas);
}

// The base stance that the idle, walking and attack frames start from and partly overwrite. A
// bounce of 1 bends the knees 6 degrees more (42 to 48 in front, 30 to 36 behind), draws the front
// arm back from 30 to 26 and turns the knife from 100 to 94.
Pose crouch(double bounce) {
    Pose pose;
    pose.lean = 18;
    pose.headTilt = -12;
    pose.frontLeg = {26, 42 + bounce * 6, 90};
    pose.backLeg = {-16, 30 + bounce * 6, 90};
    pose.frontArm = {30 - bounce * 4, 78};
    pose.backArm = {-8, 40};
    pose.toolAngle = 100 - bounce * 6;
    return pose;
}

Animation idle() {
    Animation animation{"idle", {}};
    // The first and last values match, so a repeat starts without a jump.
    const double bounce[] = {0, 1, 1, 0};
    for (double b : bounce) animation.frames.push_back(drawThief(crouch(b)));
    return animation;
}

Animation walkingRight() {
    Animation animation{"walking_right", {}};
    // contact, passing, contact, passing: a low, quick sneak
    const double thighs[] = {32, 6, -24, 4}, knees[] = {20, 50, 10, 26};
    for (int i = 0; i < 4; ++i) {
        Pose pose = crouch(0);
        pose.lean = 22;
        pose.walk(i, thighs, knees);
        // The front arm swings against thighs[i] and the back arm with it: a thigh at 32 gives 4
        // and 2.8, a thigh at -24 gives 32 and -19.6.
        pose.frontArm = {20 - thighs[i] * 0.5, 70};
        pose.backArm = {-10 + thighs[i] * 0.4, 40};
        animation.frames.push_back(drawThief(pose));
    }
    return animation;
}

Animation attack() {
    Animation animation{"attack", {}};
    struct Key {
        double x, lift, lean, frontThigh, frontKnee, backThigh, backKnee, upper, fore, knife;
        int glint;
        bool lines;
    };
    // Wind-up, lunge and return: x drops from 98 to 80, towards the side the figure faces before
    // mirroring, then climbs back to 95. The fourth and fifth keys hold the same body, so the
    // strike stays still while the speed lines give way to the glint.
    const Key keys[] = {
        {97, 0, 26, 40, 70, -10, 60, -20, 40, 80, 0, false},
        {98, 0, 30, 44, 76, -8, 66, -36, 20, 95, 0, false},
        {88, 1, 34, 55, 50, -40, 20, 40, 70, 90, 0, true},
        {80, 0, 28, 62, 46, -52, 10, 86, 90, 90, 0, true},
        {80, 0, 28, 62, 46, -52, 10, 86, 90, 90, 4, false},
        {86, 0, 24, 46, 50, -34, 20, 50, 60, 95, 0, false},
        {92, 2, 20, 30, 44, -20, 34, 34, 70, 100, 0, false},
        {95, 0, 18, 26, 42, -16, 30, 30, 78, 100, 0, false},
    };
    for (const Key& k : keys) {
        // Values without a column, such as the back arm and head tilt, stay as crouch() set them.
        Pose pose = crouch(0);
        pose.x = k.x;
        pose.lift = k.lift;
        pose.lean = k.lean;
        pose.frontLeg = {k.frontThigh, k.frontKnee, 90};
        pose.backLeg = {k.backThigh, k.backKnee, 90};
        pose.frontArm = {k.upper, k.fore};
        pose.toolAngle = k.knife;
        pose.glint = k.glint;
        pose.speedLines = k.lines;
        animation.frames.push_back(drawThief(pose));
    }
    return animation;
}

Animation down() {
    Animation animation{"down", {}};
    struct Key {
        BodyKey body;
        bool dropped;
    };
    const Key keys[] = {
        {{99, 0, -16, -20, 0, 16, 14, -14, 20, 90, -30, 10}, false},
        {{103, 0, -24, -14, 0, 10, 10, -34, 10, 90, -40, 0}, false},
        {{103, 0, 6, 20, 0, 50, 90, 10, 90, 90, 10, 20}, true},
        {{104, 0, 0, 10, 45, 60, 100, 30, 90, 90, 40, 80}, true},
        {{105, 0, 0, 0, 88, 40, 60, 20, 50, 90, 20, 40}, true},
        {{105, 1, 0, 0, 90, 34, 50, 16, 40, 90, 16, 30}, true},
        {{105, 0, 0, 0, 90, 30, 44, 14, 36, 90, 12, 24}, true},
    };
    // Starts from a plain Pose instead of crouch(), so no stance angles are carried into the fall.
    // The knife leaves the hand in the third frame, and the dust shows in the fifth alone.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        Pose pose;
        pose.take(k.body);
        pose.backArm = {-30, -10};
        pose.knifeDropped = k.dropped;
        pose.dust = i == 4;
        animation.frames.push_back(drawThief(pose));
    }
    return animation;
}

}  // namespace

SpriteSheet PickpocketArt::sheet() const {
    return SpriteSheet::inLayoutOrder({idle(), walkingRight(), attack(), down()});
}

// Shapes are stacked from back to front on the 50-pixel grid. The scarf must follow the hood
// opening, because it covers the opening's lower part from row 31 down.
PixelCanvas PickpocketArt::face() const {
    Portrait portrait(pal::LIME);
    Mask shoulders = Portrait::blank();
    shoulders.polygon({{2, 50}, {48, 50}, {46, 41}, {36, 36}, {14, 36}, {4, 41}});
    portrait.paint(shoulders, HOODIE);
    Mask hood = Portrait::blank();
    hood.ellipse({25, 24}, 16, 19);
    portrait.paint(hood, HOODIE);
    Mask opening = Portrait::blank();
    opening.ellipse({25, 28}, 10, 12.5);
    // A flat fill, so the hollow of the hood gets no lit or shaded rim as paint() would give it.
    portrait.canvas().fill(opening, pal::NIGHT0);
    Mask scarf = Portrait::blank();
    scarf.polygon({{15, 31}, {35, 31}, {34, 38}, {25, 40.5}, {16, 38}});
    portrait.paint(scarf, {pal::NIGHT3, pal::NIGHT2, pal::NIGHT1, pal::NIGHT1});
    portrait.fillRect(24, 29, 2, 2, pal::SKIN2);
    // The eyes span columns 18 to 21 and 28 to 31, even about the middle of the grid. Their bright
    // pixels use the same offsets in both eyes and are not mirrored.
    for (int x : {18, 28}) {
        portrait.fillRect(x, 25, 4, 1, pal::LAMP0);
        portrait.set(x + 1, 24, pal::LAMP1);
        portrait.set(x + 2, 25, pal::WHITE);
    }
    // Lime drawstrings and a lime seam on the hood.
    portrait.canvas().line({19, 40}, {18, 48}, pal::LIME);
    portrait.canvas().line({31, 40}, {32, 48}, pal::LIME);
    portrait.fillRect(17, 48, 2, 1, pal::LIME);
    portrait.fillRect(32, 48, 2, 1, pal::LIME);
    portrait.canvas().line({12, 14}, {17, 8}, pal::STONE3);
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
