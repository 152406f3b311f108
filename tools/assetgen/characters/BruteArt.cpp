/*
 * Draws the brute's four animations and his portrait. Every animation frame takes one path: an
 * animation function fills a Pose, drawBrute turns it into joints through a Skeleton, paints the
 * figure facing left and returns the mirrored canvas. Positions and left-right comparisons in the
 * posing and drawing code therefore belong to the left-facing picture, not to the finished frame.
 * The attack also builds a Skeleton of its own, from the same BUILD, to settle the pipe's angle
 * before the frame is drawn. The portrait shares the colours but neither the poses nor the
 * mirroring.
 */
#include "BruteArt.hpp"

#include <cmath>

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
const PixelGrid& head() {
    // Built on the first call and shared by reference from then on. The rows are 12 characters
    // each and must stay equally long; every letter used has an entry in the map below, while the
    // dot has none and stands for the pixels around the head.
    static const PixelGrid grid(
        {
            "....oooo....",
            "...oppppo...",
            "..ohPPPPhoo.",
            ".oLsshhhhhho",
            "oLssssshhhho",
            "ovvvvvsShhho",
            "oVvvvvsShhho",
            "ssssssSShhho",
            "osssssSShhho",
            "onnnssSSShho",
            ".onnnnSSSoo.",
            "..ooooSSSo..",
        },
        {{'o', c::outline},
         {'p', pal::PINK},
         {'P', pal::MAGENTA},
         {'h', pal::HAIR0},
         {'L', pal::SKIN0},
         {'s', pal::SKIN1},
         {'S', pal::SKIN2},
         {'n', pal::LAMP3},
         {'v', pal::MAGENTA},
         {'V', pal::PINK}});
    return grid;
}

// What drawBrute needs beyond the body's joints. With the defaults he holds the pipe, his front
// arm passes over his head and no effects are drawn.
struct Pose : BodyPose {
    // The pipe lies at a fixed place on the street, and toolAngle no longer decides where it is
    // drawn.
    bool pipeDropped = false;
    humanoid::ArcTrail trail;
    // Draws the head after the front arm, so the head covers the arm.
    bool armsBehindHead = false;
    bool impact = false;
    bool debris = false;
    bool dust = false;
    // Size handed to drawFlash at the pipe's striking end; 0 draws none.
    int glint = 0;
};

// Used by both drawBrute and attack. If the two took different proportions, the hand position
// attack measures from would not be the one drawn.
constexpr Proportions BUILD{17, 12, 11, 9, 8.5, 3, 7, 7, 4.5, 2.2};
constexpr Material COAT{pal::LAMP3, pal::HAIR1, pal::HAIR0, pal::NIGHT0};
const humanoid::Outfit OUTFIT{COAT,
                              {pal::HAIR1, pal::HAIR0, pal::NIGHT0, pal::NIGHT0},
                              {pal::STONE2, pal::STONE1, pal::STONE0, pal::NIGHT1},
                              {pal::STONE1, pal::STONE0, pal::NIGHT1, pal::NIGHT0},
                              {pal::STONE3, pal::STONE2, pal::NIGHT2, pal::NIGHT1},
                              {pal::STONE2, pal::STONE1, pal::NIGHT1, pal::NIGHT0},
                              {pal::STONE3, pal::NIGHT3, pal::NIGHT1, pal::NIGHT0},
                              {pal::NIGHT3, pal::NIGHT2, pal::NIGHT1, pal::NIGHT0},
                              2.8,
                              2.7,
                              2.3,
                              2.1};
constexpr Material PIPE{pal::STEEL0, pal::STEEL1, pal::STONE2, pal::STONE1};
constexpr Material RUST{pal::LAMP2, pal::LAMP3, pal::HAIR0, pal::HAIR0};

// Paints the shaft first and the wider fitting over its last 2.5 pixels. The 0.001 floor on the
// length keeps the division finite if both ends coincide.
void drawPipe(PixelCanvas& canvas, Vec2 butt, Vec2 end) {
    canvas.paint(limbMask(butt, end, 1.3, 1.3), PIPE);
    // A heavy rusted elbow fitting on the striking end.
    const Vec2 d = (end - butt) * (1.0 / std::max((end - butt).length(), 0.001));
    canvas.paint(limbMask(end - d * 2.5, end, 2.2, 2.2), RUST);
}

// Works back to front, since later paint covers earlier paint. Solid parts come before the outline
// pass; glow, trail, flashes, debris and dust come after it and so get no outline.
PixelCanvas drawBrute(const Pose& pose) {
    PixelCanvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    const Skeleton skeleton(pose, BUILD);
    const Joints& j = skeleton.joints();
    const Vec2 f = skeleton.forwardLocal(), u = skeleton.upLocal();
    const Vec2 pipe = skeleton.toolDirection();
    // The hand grips the pipe 6 pixels from the butt, with 19 pixels beyond it, 25 in total.
    const Vec2 butt = j.frontHand - pipe * 6.0, end = j.frontHand + pipe * 19.0;

    if (pose.pipeDropped) drawPipe(canvas, {84, GROUND_Y - 1.5}, {60, GROUND_Y - 2.5});
    // Past 150 degrees the pipe goes under the body, as with the 215, 236 and 246 of the wind-up.
    // At 150 or less it is drawn further down, over coat and head but under the front arm, so the
    // hand closes over it.
    if (!pose.pipeDropped && pose.toolAngle > 150) drawPipe(canvas, butt, end);  // resting behind him
    humanoid::drawBackArm(canvas, j, OUTFIT);
    humanoid::drawLegs(canvas, j, OUTFIT);

    // A heavy coat to mid-shin, broad in the shoulders, the collar turned up.
    const Joints& l = skeleton.local();
    const Vec2 waist = l.hip + u * 4.0;
    // He faces left here, so the knee with the smaller x is the one ahead.
    const bool frontAhead = l.frontKnee.x < l.backKnee.x;
    const Vec2 leading = frontAhead ? l.frontKnee : l.backKnee,
               trailing = frontAhead ? l.backKnee : l.frontKnee;
    // Runs from the front of the neck down the front edge, along the hem and up the back, in the
    // skeleton's local space. The trim below reuses points 1, 2 and 3 by index, so reordering them
    // moves the trim. The min and max let the hem follow a striding knee, yet keep it at least 6
    // pixels ahead of the hip and 7.5 behind it.
    std::vector<Vec2> coat = {l.neck + f * 3.0 + u * 2.0,
                              l.neck + f * 7.5 - u * 3.0,
                              waist + f * 7.5,
                              {std::min(leading.x - 3.0, l.hip.x - 6.0), leading.y + 3.0},
                              {std::max(trailing.x + 5.0, l.hip.x + 7.5), trailing.y + 4.0},
                              l.hip - f * 7.0,
                              l.neck - f * 8.5 - u * 2.0,
                              l.neck - f * 4.5 + u * 3.0};
    // From here on the points are canvas positions, which both the mask and the trim lines need.
    for (Vec2& point : coat) point = skeleton.place(point);
    Mask body(FRAME_WIDTH, FRAME_HEIGHT);
    body.polygon(coat);
    canvas.paintSeparated(body, COAT, c::outline, {}, 2);
    // Neon trim down the front edge and a belt.
    canvas.line(coat[1], coat[2], pal::PINK);
    // Stops a tenth short of the hem corner.
    canvas.line(coat[2], lerp(coat[2], coat[3], 0.9), pal::MAGENTA);
    canvas.line(skeleton.place(waist + f * 6.0), skeleton.place(waist - f * 5.0), pal::NIGHT0);

    if (!pose.armsBehindHead) humanoid::drawHead(canvas, head(), {6.5, 11.5}, skeleton);
    if (!pose.pipeDropped && pose.toolAngle <= 150) drawPipe(canvas, butt, end);
    humanoid::drawFrontArm(canvas, j, OUTFIT);
    if (pose.armsBehindHead) humanoid::drawHead(canvas, head(), {6.5, 11.5}, skeleton);
    // Has to follow the last solid part, whichever branch drew the head.
    canvas.outline(c::outline);

    // The visor's glow spills over the outline.
    const Vec2 visor = j.headPivot + skeleton.up() * 6.0 + skeleton.forward() * 3.0;
    // Tints every second pixel in a checkerboard, skipping opaque ones so that the figure and its
    // outline stay unchanged. The box reaches 5 pixels left but 3 right, because the visor faces
    // left.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -5; dx <= 3; ++dx) {
            const int x = static_cast<int>(visor.x) + dx, y = static_cast<int>(visor.y) + dy;
            if (!canvas.at(x, y).opaque() && (x + y) % 2 == 0) canvas.set(x, y, pal::MAGENTA.withAlpha(110));
        }
    }
    if (pose.trail.radius > 0)
        humanoid::drawArcTrail(canvas, j.shoulder, pose.trail, {pal::WHITE, pal::PINK, pal::MAGENTA});
    if (pose.glint > 0) humanoid::drawFlash(canvas, end, pose.glint);
    if (pose.impact) {
        // Takes x from the pipe's end but y from the street, which matches because attack has
        // already tipped the pipe down to it.
        const int x = static_cast<int>(end.x), y = GROUND_Y - 1;
        effects::bolt(canvas, {static_cast<double>(x), y - 1.0}, {x - 8.0, y - 9.0}, {1.5}, pal::LAMP0,
                      pal::ORANGE);
        effects::bolt(canvas, {static_cast<double>(x), y - 1.0}, {x + 5.0, y - 10.0}, {-1.5}, pal::LAMP0,
                      pal::ORANGE);
        humanoid::drawFlash(canvas, {static_cast<double>(x), y - 2.0}, 4);
    }
    if (pose.debris) {
        const int x = static_cast<int>(end.x);
        for (const auto& [dx, dy] : {std::pair{-6, -5}, {-3, -8}, {4, -6}, {7, -3}, {-9, -2}}) {
            canvas.set(x + dx, GROUND_Y + dy, pal::STONE3);
        }
    }
    if (pose.dust) effects::dust(canvas, j.hip.x, 18);
    // Comes last so that the effects turn round together with the figure.
    return effects::mirrored(canvas);
}

// The resting stance, and the base that walking and attack partly overwrite. Breath moves several
// angles at once: at 2 the lean is 10, the head tilt -12 to counter it, the forearm 34 and the
// pipe 28.
Pose stand(double breath) {
    Pose pose;
    pose.lean = 8 + breath;
    pose.headTilt = -10 - breath;
    pose.frontLeg = {18, 16, 90};
    pose.backLeg = {-14, 10, 90};
    pose.frontArm = {14 + breath, 30 + breath * 2};
    pose.backArm = {-6, 6};
    pose.toolAngle = 24 + breath * 2;
    return pose;
}

Animation idle() {
    // The breath rises and falls back to 1, so the loop returns to 0 without a jump.
    Animation animation{"idle", {}};
    for (double breath : {0.0, 1.0, 2.0, 1.0}) animation.frames.push_back(drawBrute(stand(breath)));
    return animation;
}

Animation walkingRight() {
    Animation animation{"walking_right", {}};
    const double thighs[] = {26, 4, -20, 6}, knees[] = {14, 36, 8, 20};
    for (int i = 0; i < 4; ++i) {
        Pose pose = stand(0);
        pose.walk(i, thighs, knees);
        // The arms swing against each other. In frame 0 the thigh is 26, giving a back arm of -6 +
        // 13 = 7 and a front arm of 14 - 7.8 = 6.2; in frame 2 the thigh is -20, giving -16 and
        // 20.
        pose.backArm = {-6 + thighs[i] * 0.5, 10};
        pose.frontArm = {14 - thighs[i] * 0.3, 30 - thighs[i] * 0.3};
        pose.lean = 10;
        animation.frames.push_back(drawBrute(pose));
    }
    return animation;
}

Animation attack() {
    Animation animation{"attack", {}};
    struct Key {
        double x, lean, frontThigh, frontKnee, backThigh, backKnee, upper, fore, pipe;
        bool streak, impact, debris;
        int glint;
    };
    // Two frames raise the pipe, the third holds it with a glint, the fourth swings with a streak,
    // the fifth lands, the sixth holds that pose with debris alone, and the last recovers.
    const Key keys[] = {
        {96, 0, 20, 20, -14, 14, 160, 185, 215, false, false, false, 0},
        {98, -10, 40, 60, -10, 18, 172, 196, 236, false, false, false, 0},
        {98, -12, 42, 64, -10, 20, 176, 200, 246, false, false, false, 3},
        {92, 20, 44, 30, -24, 10, 116, 104, 128, true, false, false, 0},
        {88, 38, 66, 76, -36, 50, 52, 40, 60, false, true, true, 0},
        {88, 38, 66, 76, -36, 50, 52, 40, 60, false, false, true, 0},
        {92, 24, 40, 34, -24, 10, 66, 60, 80, false, false, false, 0},
    };
    for (const Key& k : keys) {
        Pose pose = stand(0);
        pose.x = k.x;
        pose.lean = k.lean;
        // Turns the head back against the lean: 38 forward gives -22.8.
        pose.headTilt = -k.lean * 0.6;
        pose.frontLeg = {k.frontThigh, k.frontKnee, 90};
        pose.backLeg = {k.backThigh, k.backKnee, 90};
        pose.frontArm = {k.upper, k.fore};
        pose.toolAngle = k.pipe;
        pose.twoHanded = true;
        // True for the three wind-up frames (160, 172, 176) and false from the swing (116) on.
        pose.armsBehindHead = k.upper > 150;
        if (k.streak) pose.trail = {250, 128, 27, 4};
        pose.impact = k.impact;
        pose.debris = k.debris;
        pose.glint = k.glint;
        if (k.impact || k.debris) {
            // Tip the pipe down until its head meets the street.
            const Skeleton skeleton(pose, BUILD);
            const Joints& j = skeleton.joints();
            // Lowers the angle in steps of 2 degrees, measuring from a hand position computed once
            // beforehand. The probe lies 21 pixels from the hand, 2 beyond the pipe's end. The
            // check against 0 bounds the loop: from 60 it takes at most 30 steps. Both landed
            // frames have equal key angles, so they settle on the same pipe angle.
            while (pose.toolAngle > 0 &&
                   (j.frontHand + downAt(degrees(pose.toolAngle)) * 21.0).y < GROUND_Y - 2.5) {
                pose.toolAngle -= 2;
            }
        }
        animation.frames.push_back(drawBrute(pose));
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
        {{98, 0, -12, -16, 0, 16, 12, -14, 12, 90, 60, 120}, false},
        {{102, 0, -18, -12, 0, 10, 8, -28, 12, 90, 40, 90}, false},
        {{101, 0, 12, 16, 0, 24, 30, -10, 24, 90, 10, 20}, true},
        {{100, 0, 16, 20, 0, 80, 96, 0, 100, 0, 14, 24}, true},
        {{99, 0, 22, 24, 0, 80, 96, 0, 100, 0, 6, 10}, true},
        {{98, 0, 22, 20, -30, 80, 96, 0, 100, 0, 30, 40}, true},
        {{96, 0, 10, 10, -64, 40, 50, -10, 40, 40, 140, 160}, true},
        {{94, 0, 0, 0, -88, 6, 14, -6, 12, 60, 160, 170}, true},
        {{94, 0, 0, 0, -90, 2, 8, -6, 8, 70, 165, 172}, true},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const Key& k = keys[i];
        Pose pose;
        pose.take(k.body);
        pose.backArm = {-10, 0};
        // Above 150, so the pipe is drawn behind him in the two frames before he drops it.
        pose.toolAngle = 200;
        pose.pipeDropped = k.dropped;
        // Tied to the table by index: adding or removing an earlier row moves the dust to another
        // pose.
        pose.dust = i == 7;
        animation.frames.push_back(drawBrute(pose));
    }
    return animation;
}

}  // namespace

SpriteSheet BruteArt::sheet() const {
    return SpriteSheet::inLayoutOrder({idle(), walkingRight(), attack(), down()});
}

// Seen from the front and painted back to front on coordinates that run from 0 to 50: coat, neck,
// head, hair, stubble, mouth, visor.
PixelCanvas BruteArt::face() const {
    Portrait portrait(pal::PINK);
    Mask coat = Portrait::blank();
    coat.polygon({{0, 50}, {50, 50}, {50, 40}, {40, 33}, {34, 38}, {16, 38}, {10, 33}, {0, 40}});
    portrait.paint(coat, COAT);
    portrait.canvas().line({14, 40}, {8, 50}, pal::PINK);
    portrait.canvas().line({36, 40}, {42, 50}, pal::PINK);
    Mask neck = Portrait::blank();
    neck.rect(17, 30, 16, 10);
    portrait.paint(neck, {pal::SKIN1, pal::SKIN1, pal::SKIN2, pal::SKIN2});
    Mask head = Portrait::blank();
    head.polygon({{14, 10}, {36, 10}, {37.5, 28}, {33, 37}, {17, 37}, {12.5, 28}});
    // Joined to the head's mask before painting, so the ear is shaded with the face and counts as
    // head in the glow test below.
    head.ellipse({12.5, 24}, 2.2, 3.5);
    portrait.paint(head, {pal::SKIN0, pal::SKIN1, pal::SKIN2, pal::SKIN2});
    // Buzzed sides, a neon mohawk.
    Mask buzz = Portrait::blank();
    buzz.rect(13, 10, 25, 6);
    // Trims the rectangle to the skull, leaving no hair beside it.
    buzz.intersect(head);
    portrait.canvas().fill(buzz, pal::HAIR1);
    Mask mohawk = Portrait::blank();
    mohawk.polygon({{21, 13}, {29, 13}, {28.5, 2}, {21.5, 3}});
    portrait.paint(mohawk, {pal::WHITE, pal::PINK, pal::MAGENTA, pal::MAGENTA});
    // Stubble along the jaw, a hard mouth.
    for (int y = 29; y < 37; ++y) {
        for (int x = 15; x < 36; ++x) {
            // Marks one pixel in four, shifted by one per row into diagonals: row 33 takes x = 17,
            // 21, 25, 29 and 33. Down to row 32 just the sides are covered; below that the whole
            // chin is.
            if ((x * 3 + y) % 4 == 0 && (y > 32 || x < 19 || x > 31)) portrait.set(x, y, pal::LAMP3);
        }
    }
    // Drawn after the stubble, so the mouth covers it.
    portrait.fillRect(20, 32, 10, 1, pal::NIGHT0);
    portrait.fillRect(21, 33, 8, 1, pal::SKIN2);
    portrait.fillRect(24, 24, 2, 4, pal::SKIN2);
    // The visor and its glow.
    for (int y = 16; y < 27; ++y) {
        for (int x = 6; x < 44; ++x) {
            // Keeps the glow off the face. The visor bar is painted afterwards and covers the glow
            // where the two overlap.
            if (!head.test(x, y) && (x + y) % 2 == 0) portrait.set(x, y, pal::MAGENTA.withAlpha(110));
        }
    }
    portrait.fillRect(12, 18, 26, 1, pal::SKIN0);
    portrait.fillRect(12, 24, 26, 1, pal::PINK.withAlpha(120));
    portrait.fillRect(11, 19, 28, 5, pal::MAGENTA);
    portrait.fillRect(11, 19, 28, 1, pal::PINK);
    portrait.fillRect(14, 20, 5, 1, pal::WHITE);
    portrait.fillRect(31, 20, 3, 1, pal::WHITE);
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
