/*
 * Turns tables and small formulas into poses and has them drawn frame by frame, giving the
 * heroine's five animations and her portrait. Walking and idle go through the front view; guard,
 * strike and fall go through the side view. Each animation function builds its own drawer and
 * returns its finished frames, so no state passes between them and a pose starts from defaults in
 * every frame. The portrait is separate: it is painted in layers from back to front, and the order
 * of its statements decides what stays visible.
 */
#include "GirlArt.hpp"

#include "Colours.hpp"
#include "GirlFront.hpp"
#include "GirlSide.hpp"
#include "Portrait.hpp"

namespace velmor::assetgen::characters {

namespace {

Animation walkingAhead() {
    const GirlFront girl;
    Animation animation{"walking_ahead", {}};
    // The front view takes scarf angles and phases in radians, unlike the side view, which
    // converts from degrees itself.
    const double trail = degrees(-62);
    for (int i = 0; i < 4; ++i) {
        const bool leftStep = i < 2;
        FrontPose pose;
        // The offsets run -0.12, 0.12, 0.12, -0.12 over the four frames, so the second step
        // mirrors the first.
        pose.scarfAngle = trail + (i % 2 ? 0.12 : -0.12) * (leftStep ? 1 : -1);
        pose.scarfPhase = i * PI / 2;
        pose.scarfAmplitude = 2.2;
        // Frames 0 and 2 are the contacts: one foot comes forward, the other lifts its heel, and
        // the arms swing opposite to each other. On frame 0 the left foot leads, so the left arm
        // goes back.
        if (i % 2 == 0) {
            (leftStep ? pose.left : pose.right).footDrop = 1;
            (leftStep ? pose.right : pose.left).footDrop = -1;
            pose.leftArm = leftStep ? -1 : 1;
            pose.rightArm = -pose.leftArm;
            pose.hemSwing = leftStep ? -1 : 1;
            pose.frontTailSway = leftStep ? 1 : -1;
        } else {
            // Frames 1 and 3 are the passing poses. The body is highest here while the rear foot
            // of the contact before, the right one on frame 1, is lifted past the other.
            pose.bodyRise = 1;
            (leftStep ? pose.right : pose.left).footDrop = -2;
        }
        animation.frames.push_back(girl.draw(pose));
    }
    return animation;
}

Animation idle() {
    const GirlFront girl;
    Animation animation{"idle", {}};
    // The head rises one frame after the shoulders and both are down again on the last frame, so
    // the loop closes without a jump in the body.
    constexpr int SHOULDERS[] = {0, 1, 1, 0};
    constexpr int HEAD[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        FrontPose pose;
        pose.shoulderRise = SHOULDERS[i];
        pose.headRise = HEAD[i];
        pose.scarfAngle = degrees(-50) + 0.06 * i;
        pose.scarfPhase = i * PI / 2;
        pose.scarfAmplitude = 1.0;
        pose.frontTailSway = i == 2 ? 1 : 0;
        animation.frames.push_back(girl.draw(pose));
    }
    return animation;
}

// Knees bent, sword forward: the guard she holds before and after her strike.
SidePose guard(double breath) {
    SidePose pose;
    // A breath of 1 moves several parts together: the lean goes from 8 to 9, the upper arm from 38
    // to 39 and the sword from 128 to 130.
    pose.lean = 8 + breath;
    pose.headTilt = -6;
    pose.frontLeg = {32, 40, 90};
    pose.backLeg = {-22, 14, 90};
    pose.frontArm = {38 + breath, 92};
    pose.backArm = {-12, 20};
    pose.toolAngle = 128 + breath * 2;
    pose.scarfAngle = -68 + breath * 4;
    pose.scarfAmplitude = 1.6;
    return pose;
}

Animation attackIdle() {
    const GirlSide girl;
    Animation animation{"attack_idle", {}};
    constexpr int BREATH[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        SidePose pose = guard(BREATH[i]);
        // Steps of 90 degrees bring the scarf's wave back to its start after four frames.
        pose.scarfPhase = i * 90;
        animation.frames.push_back(girl.draw(pose));
    }
    return animation;
}

Animation attack() {
    const GirlSide girl;
    Animation animation{"attack", {}};
    // One row is one frame. x falls as she lunges left, from 99 late in the wind-up to 86 at the
    // hit, then climbs back to 96. The last row has the lean, front arm and sword angle of
    // guard(0), so the strike settles into the stance; keep them equal when either is changed.
    struct Key {
        double x, lean, frontThigh, frontKnee, backThigh, backKnee, upper, fore, sword;
        double streakFrom, streakTo, scarf, flare;
        bool flash;
    };
    // wind-up 4, swing 4, impact 2, follow-through and recovery 6
    const Key keys[] = {
        {97, 2, 40, 50, -24, 30, 100, 150, 165, 0, 0, -62, 0, false},
        {98, -2, 40, 52, -24, 36, 150, 195, 205, 0, 0, -55, 0, false},
        {99, -8, 38, 54, -22, 42, 168, 225, 238, 0, 0, -45, 1, false},
        {99, -10, 38, 56, -22, 44, 172, 232, 246, 0, 0, -40, 1, false},
        {94, 8, 50, 50, -34, 16, 150, 160, 168, 246, 168, -75, 2, false},
        {90, 16, 58, 54, -42, 8, 112, 112, 112, 230, 112, -85, 3, false},
        {87, 22, 62, 58, -46, 4, 88, 86, 82, 190, 82, -92, 4, false},
        {86, 24, 64, 60, -48, 2, 74, 72, 64, 150, 64, -95, 4, false},
        {86, 24, 64, 60, -48, 2, 78, 76, 76, 0, 0, -96, 4, true},
        {86, 24, 64, 60, -48, 2, 78, 76, 74, 0, 0, -92, 3, true},
        {86, 22, 62, 60, -46, 4, 74, 70, 70, 0, 0, -86, 3, false},
        {88, 16, 56, 58, -38, 10, 60, 80, 95, 0, 0, -78, 2, false},
        {90, 12, 50, 54, -30, 14, 50, 88, 115, 0, 0, -72, 1, false},
        {92, 10, 46, 52, -26, 16, 42, 92, 125, 0, 0, -68, 0, false},
        {94, 9, 45, 52, -24, 16, 40, 92, 128, 0, 0, -66, 0, false},
        {96, 8, 45, 52, -24, 16, 38, 92, 128, 0, 0, -66, 0, false},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        SidePose pose;
        pose.x = k.x;
        pose.lean = k.lean;
        pose.headTilt = -6;
        pose.frontLeg = {k.frontThigh, k.frontKnee, 90};
        pose.backLeg = {k.backThigh, k.backKnee, 90};
        pose.frontArm = {k.upper, k.fore};
        // The rear arm swings back against the lean as a counterweight: a lean of 24 puts it at
        // -54.
        pose.backArm = {-30 - k.lean, 10};
        pose.toolAngle = k.sword;
        pose.scarfAngle = k.scarf;
        pose.scarfPhase = static_cast<double>(i) * 80;
        pose.scarfAmplitude = 2;
        pose.scarfLength = 16;
        pose.flare = k.flare;
        pose.flash = k.flash;
        // A start of 0 stands for no streak and leaves the default radius of 0, which the side
        // view skips. In the four swing rows the streak's end equals the sword angle, so the
        // bright end stays with the blade; change the two together.
        if (k.streakFrom != 0) pose.streak = {k.streakFrom, k.streakTo, 27, 4};
        animation.frames.push_back(girl.draw(pose));
    }
    return animation;
}

Animation down() {
    const GirlSide girl;
    Animation animation{"down", {}};
    // Once the sword is dropped its angle no longer shows, hence the zeros from the fifth row on.
    // The last two rows are equal, which holds the final pose.
    struct Key {
        BodyKey body;
        double sword, scarf;
        bool dropped, eyesClosed;
    };
    // recoil, stagger, knees give, down on her side, still
    const Key keys[] = {
        {{98, 0, -14, -12, 0, 18, 10, -20, 16, 90, 70, 110}, 190, 40, false, true},
        {{101, 0, -20, -10, 0, 12, 6, -30, 14, 90, 60, 100}, 200, 30, false, true},
        {{101, 0, 8, 18, 0, 20, 24, -16, 20, 90, 14, 40}, 72, -20, false, false},
        {{100, 0, 18, 24, 0, 58, 80, 10, 70, 60, 10, 30}, 84, -30, false, true},
        {{99, 0, 24, 28, 0, 80, 92, 0, 100, 0, 6, 8}, 0, -40, true, true},
        {{99, 0, 20, 34, 0, 80, 92, 0, 100, 0, 2, 4}, 0, -45, true, true},
        {{100, 0, 6, 24, 20, 86, 140, 80, 140, 20, 10, 20}, 0, -60, true, true},
        {{101, 0, 0, 14, 50, 70, 110, 60, 110, 40, 20, 40}, 0, -75, true, true},
        {{102, 0, 0, 0, 86, 40, 60, 28, 56, 70, 10, 24}, 0, 104, true, true},
        {{102, 1, 0, 0, 88, 34, 50, 22, 44, 80, 8, 20}, 0, 108, true, true},
        {{102, 0, 0, 0, 90, 28, 40, 16, 34, 90, 6, 18}, 0, 106, true, true},
        {{102, 0, 0, 0, 90, 24, 34, 14, 28, 90, 6, 18}, 0, 105, true, true},
        {{102, 0, 0, 0, 90, 24, 34, 14, 28, 90, 6, 18}, 0, 105, true, true},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        SidePose pose;
        pose.take(k.body);
        pose.backArm = {-20, 0};
        pose.swordDropped = k.dropped;
        pose.toolAngle = k.sword;
        pose.scarfAngle = k.scarf;
        pose.scarfPhase = static_cast<double>(i) * 70;
        // The scarf's wave shrinks as she lands and is flat from frame 10, so the changing phase
        // does not stir it while she lies still.
        pose.scarfAmplitude = i < 8 ? 2 : i < 10 ? 1 : 0;
        pose.eyesClosed = k.eyesClosed;
        // Frame 8 is the landing, where the roll jumps to its lying value; move this index if rows
        // are added before it.
        pose.dust = i == 8;
        // From a roll of 80 she is practically lying down, so the scarf is drawn over her instead
        // of behind her.
        pose.scarfInFront = k.body.roll >= 80;
        animation.frames.push_back(girl.draw(pose));
    }
    return animation;
}

}  // namespace

SpriteSheet GirlArt::sheet() const {
    SpriteSheet sheet;
    sheet.animations = {walkingAhead(), idle(), attackIdle(), attack(), down()};
    // Lists the same five names in a different order from the frames above. They repeat the
    // strings set in the animation functions, so a rename has to be made in both places.
    sheet.tagOrder = {"walking_ahead", "idle", "attack", "down", "attack_idle"};
    return sheet;
}

PixelCanvas GirlArt::face() const {
    namespace c = colours;
    namespace pal = palette;
    Portrait portrait(pal::RED);
    // The hilt comes first because it sits behind her: the coat, hair and scarf painted later
    // cover whatever they overlap.
    Mask hilt = Portrait::blank();
    hilt.capsule({37, 39}, {42, 27}, 1.3);
    portrait.paint(hilt, {pal::LAMP2, pal::LAMP3, pal::HAIR0, pal::HAIR0});
    portrait.canvas().line({35, 31}, {41, 34}, pal::STEEL0);

    Mask coat = Portrait::blank();
    coat.polygon({{3, 50}, {47, 50}, {45, 42}, {37, 37}, {13, 37}, {5, 42}});
    portrait.paint(coat, c::coat);
    portrait.canvas().line({25, 42}, {25, 50}, pal::NIGHT2);
    portrait.set(21, 45, pal::STONE3);
    portrait.set(29, 45, pal::STONE3);

    Mask neck = Portrait::blank();
    neck.rect(22, 29, 6, 8);
    portrait.paint(neck, {pal::SKIN1, pal::SKIN1, pal::SKIN2, pal::SKIN2});

    // The full hair shape goes down before the face, which then leaves a frame of hair around
    // itself. The two rectangles and lower ellipses are the side locks.
    Mask hair = Portrait::blank();
    hair.ellipse({25, 20}, 14, 13)
        .rect(11, 20, 6, 12)
        .rect(33, 20, 6, 12)
        .ellipse({14, 32}, 3, 2)
        .ellipse({36, 32}, 3, 2);
    portrait.paint(hair, c::hair);
    Mask face = Portrait::blank();
    face.polygon({{16, 15}, {34, 15}, {34.5, 26}, {31, 31}, {27, 33.5}, {23, 33.5}, {19, 31}, {15.5, 26}});
    portrait.paint(face, c::skin);
    // The fringe has to follow the face, since its points hang over the forehead. They reach row
    // 20, where the lashes start, so the eyes are drawn after it.
    Mask bangs = Portrait::blank();
    bangs.polygon({{13, 9},
                   {37, 9},
                   {37, 20},
                   {34, 17},
                   {31, 20},
                   {28, 17},
                   {25, 19},
                   {22, 17},
                   {19, 20},
                   {16, 17},
                   {13, 20}});
    portrait.paint(bangs, c::hair);
    // Sheen on the crown.
    portrait.canvas().line({17, 9}, {22, 7}, pal::HAIR1);
    portrait.canvas().line({18, 10}, {21, 9}, pal::HAIR1);

    // Each x is the left column of a three-pixel eye, with a lash line one pixel wider on both
    // sides. Columns 18 to 20 and 29 to 31 lie evenly about the middle at 25. The dark block goes
    // first, then the iris over its lower rows and the highlights on top.
    for (int x : {18, 29}) {
        portrait.fillRect(x - 1, 20, 5, 1, pal::NIGHT0);
        portrait.fillRect(x, 21, 3, 5, pal::HAIR0);
        portrait.fillRect(x, 23, 3, 3, pal::NIGHT3);
        portrait.set(x + 1, 25, pal::NIGHT4);
        portrait.set(x, 21, pal::WHITE);
        portrait.set(x, 22, pal::WHITE);
    }
    portrait.set(25, 27, pal::SKIN1);
    portrait.canvas().line({24, 30}, {26, 30}, pal::SKIN2);
    for (int x : {18, 19, 31, 32}) portrait.set(x, 28, pal::PINK.withAlpha(110));

    Mask clip = Portrait::blank();
    clip.rect(32, 11, 5, 3);
    portrait.paint(clip, c::scarf);

    // Painted last so that it hides the lower neck and the collar; the polygon is the end hanging
    // down over the coat.
    Mask scarf = Portrait::blank();
    scarf.ellipse({25, 37.5}, 11.5, 3.5).polygon({{28, 38}, {34, 38}, {36, 49}, {29, 49}});
    portrait.paint(scarf, c::scarf);
    portrait.canvas().line({30, 42}, {34, 42}, pal::RED_DARK);
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
