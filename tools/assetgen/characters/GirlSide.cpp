#include "GirlSide.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Colours.hpp"
#include "PixelGrid.hpp"
#include "Ribbon.hpp"
#include "SpriteSheet.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;

constexpr double kTorso = 12, kThigh = 9, kShin = 8.5, kUpperArm = 6.5, kForearm = 6;
constexpr double kGrip = 3, kBlade = 24;

const std::map<char, Rgba>& headLegend() {
    static const std::map<char, Rgba> legend{{'o', c::outline}, {'h', c::hair0}, {'H', c::hair1},
                                             {'g', c::night4},  {'s', c::skin0}, {'S', c::skin1},
                                             {'m', c::skin2},   {'e', c::night0}, {'r', c::red},
                                             {'p', c::pink},    {'R', c::redDark}};
    return legend;
}

// Facing left; the neck's lower end sits at column 5, row 13.
const PixelGrid& profileHead(bool eyesClosed) {
    static const PixelGrid open(
        {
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
        },
        headLegend());
    static const PixelGrid closed(
        {
            "....ooooo....",
            "..oohhhhhoo..",
            ".ohhHHhhhhhoo",
            "ohhHhhrrphhho",
            "ohHhhhRrhhhho",
            "ohhhhhhhhhhho",
            "oshhhhhhhhhho",
            "ossSSShhhhhho",
            "sseesShhhhhho",
            "ossssShhhhhho",
            "omssSShhhhhho",
            ".ossSShhhhho.",
            "..oSSShhhho..",
            "...oSSooo....",
        },
        headLegend());
    return eyesClosed ? closed : open;
}

Vec2 upAt(double radians) { return {-std::sin(radians), -std::cos(radians)}; }

// The joints of one pose, in frame pixels.
struct Skeleton {
    Vec2 hip, neck, shoulder, headPivot, forward, up;
    Vec2 frontKnee, frontAnkle, frontToe, frontHeel;
    Vec2 backKnee, backAnkle, backToe, backHeel;
    Vec2 frontElbow, frontHand, backElbow, backHand;
    Vec2 pommel, guard, tip;
    std::vector<Vec2> coat;
    Vec2 beltFront, beltBack, sheathTop, sheathBottom;
    double bodyTurn = 0;  // radians the whole upper body is turned on screen
};

// Two-bone reach from `root` to `target`; the joint bends towards `bendSide`.
Vec2 reach(Vec2 root, Vec2 target, double a, double b, Vec2 bendSide) {
    Vec2 d = target - root;
    double distance = std::clamp(d.length(), std::abs(a - b) + 0.01, a + b - 0.01);
    const Vec2 unit = d * (1.0 / std::max(d.length(), 0.001));
    const double along = (a * a - b * b + distance * distance) / (2 * distance);
    const double height = std::sqrt(std::max(0.0, a * a - along * along));
    Vec2 normal{-unit.y, unit.x};
    if (normal.x * bendSide.x + normal.y * bendSide.y < 0) normal = normal * -1;
    return root + unit * along + normal * height;
}

Skeleton solve(const SidePose& pose) {
    Skeleton s;
    const double lean = degrees(pose.lean);
    s.up = upAt(lean);
    s.forward = {-std::cos(lean), std::sin(lean)};
    s.hip = {0, 0};
    s.neck = s.up * kTorso;
    s.shoulder = s.neck - s.up * 2.0;
    s.headPivot = s.neck + s.up * 0.5;

    auto leg = [](const SideLeg& leg, Vec2 hip, Vec2* knee, Vec2* ankle, Vec2* toe, Vec2* heel) {
        *knee = hip + downAt(degrees(leg.thigh)) * kThigh;
        *ankle = *knee + downAt(degrees(leg.thigh - leg.knee)) * kShin;
        const Vec2 foot = downAt(degrees(leg.foot));
        const Vec2 sole{-foot.y, foot.x};
        *toe = *ankle + foot * 3.0 + sole * -1.2;
        *heel = *ankle - foot * 1.0 + sole * -1.2;
    };
    leg(pose.frontLeg, s.hip, &s.frontKnee, &s.frontAnkle, &s.frontToe, &s.frontHeel);
    leg(pose.backLeg, s.hip + s.forward * -0.5, &s.backKnee, &s.backAnkle, &s.backToe, &s.backHeel);

    s.frontElbow = s.shoulder + downAt(degrees(pose.frontArm.upper)) * kUpperArm;
    s.frontHand = s.frontElbow + downAt(degrees(pose.frontArm.fore)) * kForearm;
    const Vec2 blade = downAt(degrees(pose.sword.angle));
    s.pommel = s.frontHand - blade * kGrip;
    s.guard = s.frontHand + blade * 1.5;
    s.tip = s.guard + blade * kBlade;
    const Vec2 backShoulder = s.shoulder - s.forward * 1.0;
    if (pose.sword.bothHands) {
        s.backHand = s.frontHand - blade * 2.0;
        s.backElbow = reach(backShoulder, s.backHand, kUpperArm, kForearm, Vec2{0, 1} - s.forward * 0.5);
    } else {
        s.backElbow = backShoulder + downAt(degrees(pose.backArm.upper)) * kUpperArm;
        s.backHand = s.backElbow + downAt(degrees(pose.backArm.fore)) * kForearm;
    }

    const Vec2 f = s.forward, u = s.up;
    const Vec2 waist = s.hip + u * 3.0;
    const bool frontAhead = s.frontKnee.x < s.backKnee.x;
    const Vec2 leading = frontAhead ? s.frontKnee : s.backKnee, trailing = frontAhead ? s.backKnee : s.frontKnee;
    const Vec2 hemFront{std::min(leading.x - 2.0, s.hip.x + f.x * 3.0), leading.y};
    const Vec2 hemBack{std::max(trailing.x + 3.0, s.hip.x - f.x * 3.5) + pose.flare,
                       std::max(leading.y, trailing.y) + 0.5 - pose.flare * 0.4};
    s.coat = {s.neck + f * 2.0,        s.neck + f * 3.5 - u * 3.0, waist + f * 3.0, hemFront, hemBack,
              s.hip - f * 3.5,        s.neck - f * 3.5 - u * 2.0, s.neck - f * 2.5};
    s.beltFront = waist + f * 2.5;
    s.beltBack = waist - f * 3.0;
    s.sheathTop = s.neck - f * 4.0 + u * 2.0;
    s.sheathBottom = s.hip - f * 6.0 - u * 3.0;

    // Turn the whole body, then stand it on the ground.
    const double roll = degrees(pose.roll);
    s.bodyTurn = roll - lean - degrees(pose.headTilt);
    Vec2* joints[] = {&s.hip,        &s.neck,      &s.shoulder,  &s.headPivot, &s.frontKnee, &s.frontAnkle,
                      &s.frontToe,   &s.frontHeel, &s.backKnee,  &s.backAnkle, &s.backToe,   &s.backHeel,
                      &s.frontElbow, &s.frontHand, &s.backElbow, &s.backHand,  &s.pommel,    &s.guard,
                      &s.tip,        &s.beltFront, &s.beltBack,  &s.sheathTop, &s.sheathBottom};
    for (Vec2* joint : joints) *joint = joint->rotated(roll);
    for (Vec2& point : s.coat) point = point.rotated(roll);
    s.up = s.up.rotated(roll);
    s.forward = s.forward.rotated(roll);

    const Vec2 headCentre = s.headPivot + s.up * 6.5;
    const std::pair<Vec2, double> contacts[] = {
        {s.frontToe, 1.5}, {s.frontHeel, 1.5}, {s.backToe, 1.5}, {s.backHeel, 1.5}, {s.frontKnee, 1.6},
        {s.backKnee, 1.6}, {s.hip, 3.5},       {s.neck, 3.5},    {headCentre, 6.0}, {s.frontHand, 1.3},
        {s.backHand, 1.3}};
    double lowest = -1e9;
    for (const auto& [point, radius] : contacts) lowest = std::max(lowest, point.y + radius);
    const Vec2 offset{pose.x, kGroundY - pose.lift - lowest};
    for (Vec2* joint : joints) *joint = *joint + offset;
    for (Vec2& point : s.coat) point = point + offset;
    return s;
}

Mask limb(Vec2 a, Vec2 b, double ra, double rb) {
    Mask mask(kFrameWidth, kFrameHeight);
    mask.taperedCapsule(a, b, ra, rb);
    return mask;
}

void drawShoe(PixelCanvas& canvas, Vec2 heel, Vec2 toe, const Material& material) {
    Mask shoe = limb(heel, toe, 1.4, 1.3);
    canvas.paint(shoe, material);
}

void drawStreak(PixelCanvas& canvas, Vec2 centre, const SwordStreak& streak) {
    if (streak.radius <= 0) return;
    const double low = std::min(streak.from, streak.to), high = std::max(streak.from, streak.to);
    const int reachOut = static_cast<int>(streak.radius + streak.width + 2);
    for (int y = static_cast<int>(centre.y) - reachOut; y <= static_cast<int>(centre.y) + reachOut; ++y) {
        for (int x = static_cast<int>(centre.x) - reachOut; x <= static_cast<int>(centre.x) + reachOut; ++x) {
            const Vec2 v = Vec2{x + 0.5, y + 0.5} - centre;
            double angle = std::atan2(-v.x, v.y) * 180 / kPi;
            while (angle < low) angle += 360;
            if (angle > high) continue;
            // 0 at the old end of the trail, 1 where the blade is now.
            const double t = (angle - streak.from) / (streak.to - streak.from);
            const double half = streak.width * (0.25 + 0.75 * t) / 2;
            const double off = v.length() - streak.radius;
            if (std::abs(off) > half) continue;
            if (t < 0.35 && (x + y) % 2 == 0) continue;
            const Rgba colour = off > half * 0.3 ? c::white : off > -half * 0.4 ? c::rainLight : c::rain;
            canvas.set(x, y, t < 0.2 ? c::rain : colour);
        }
    }
}

void drawFlash(PixelCanvas& canvas, Vec2 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    for (int i = -5; i <= 5; ++i) {
        const Rgba colour = std::abs(i) <= 1 ? c::white : std::abs(i) <= 3 ? c::rainLight : c::rain;
        canvas.set(x + i, y, colour);
        canvas.set(x, y + i, colour);
    }
    for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        canvas.set(x + i, y + i, std::abs(i) <= 1 ? c::white : c::lamp0);
        canvas.set(x + i, y - i, std::abs(i) <= 1 ? c::white : c::lamp0);
    }
    canvas.fillRect(x - 1, y - 1, 3, 3, c::white);
}

void drawBlade(PixelCanvas& canvas, Vec2 guard, Vec2 tip) {
    const Vec2 d = tip - guard;
    const Vec2 side = Vec2{-d.y, d.x} * (1.0 / std::max(d.length(), 0.001));
    // The lit edge faces up (towards the light).
    const Vec2 lit = side.y < 0 ? side : side * -1;
    canvas.line(guard, tip, c::steel0);
    canvas.line(guard + lit * 0.9, tip - d * 0.08 + lit * 0.9, c::white);
    canvas.line(guard - lit * 0.9, guard + d * 0.6 - lit * 0.9, c::steel1);
}

}  // namespace

PixelCanvas GirlSide::draw(const SidePose& pose) const {
    PixelCanvas canvas(kFrameWidth, kFrameHeight);
    const Skeleton s = solve(pose);
    const Material backCoat{c::night3, c::night2, c::night1, c::night1};
    const Material backTights{c::hair1, c::hair0, c::night0, c::night0};
    const Material backShoe{c::steel0, c::steel0, c::steel1, c::steel1};

    if (pose.sword.place == SwordPlace::OnGround) {
        // Dropped where she knelt; her body lies in front of it.
        const Vec2 hilt{86, kGroundY - 1.5}, tip{hilt.x - 26, kGroundY - 1.5};
        canvas.paint(limb(hilt + Vec2{3, 0}, hilt, 0.9, 0.9), {c::lamp2, c::lamp3, c::hair0, c::hair0});
        canvas.line(hilt + Vec2{0, -2}, hilt + Vec2{0, 1}, c::steel1);
        canvas.line(hilt - Vec2{1, 0}, tip, c::steel0);
        canvas.line(hilt - Vec2{1, 1}, tip + Vec2{2, -1}, c::white);
    }

    auto tail = ribbonPath(s.neck - s.forward * 2.0 + s.up * -1.0, degrees(pose.scarfAngle), pose.scarfLength,
                                 {pose.scarfAmplitude, 13, degrees(pose.scarfPhase)}, 2.0);
    for (Vec2& point : tail) point.y = std::min(point.y, kGroundY - 2.0);
    if (!pose.scarfInFront) drawRibbon(canvas, tail, 2.0, 1.3, c::scarf);

    canvas.paint(limb(s.shoulder - s.forward * 1.0, s.backElbow, 1.7, 1.5), backCoat);
    canvas.paint(limb(s.backElbow, s.backHand, 1.5, 1.3), backCoat);
    Mask backHand(kFrameWidth, kFrameHeight);
    backHand.ellipse(s.backHand, 1.3, 1.3);
    canvas.paint(backHand, {c::skin1, c::skin1, c::skin2, c::skin2});

    canvas.paint(limb(s.sheathTop, s.sheathBottom, 1.1, 1.0), {c::lamp3, c::hair1, c::hair0, c::hair0});

    canvas.paint(limb(s.hip, s.backKnee, 1.8, 1.6), backTights);
    canvas.paint(limb(s.backKnee, s.backAnkle, 1.6, 1.3), backTights);
    drawShoe(canvas, s.backHeel, s.backToe, backShoe);
    canvas.paintSeparated(limb(s.hip, s.frontKnee, 1.8, 1.6), c::tights, c::outline);
    canvas.paintSeparated(limb(s.frontKnee, s.frontAnkle, 1.6, 1.3), c::tights, c::outline);
    drawShoe(canvas, s.frontHeel, s.frontToe, c::sneaker);

    Mask coat(kFrameWidth, kFrameHeight);
    coat.polygon(s.coat);
    canvas.paintSeparated(coat, c::coat, c::outline, {}, 2);
    canvas.line(s.beltFront, s.beltBack, c::night1);

    Mask wrap(kFrameWidth, kFrameHeight);
    wrap.ellipse(s.neck + s.up * -0.5, 3.6, 2.3);

    const PixelGrid& head = profileHead(pose.eyesClosed);
    const Vec2 pivot{5.0, 13.5};
    if (std::abs(s.bodyTurn) < degrees(12)) {
        head.draw(canvas, static_cast<int>(std::lround(s.headPivot.x - pivot.x)),
                  static_cast<int>(std::lround(s.headPivot.y - pivot.y)));
    } else {
        head.drawRotated(canvas, s.headPivot, pivot, s.bodyTurn);
    }
    canvas.paint(wrap, c::scarf);

    if (pose.sword.place == SwordPlace::InHand) {
        canvas.paint(limb(s.pommel, s.frontHand, 0.9, 0.9), {c::lamp2, c::lamp3, c::hair0, c::hair0});
    }
    canvas.paintSeparated(limb(s.shoulder, s.frontElbow, 1.8, 1.6), c::coat, c::outline);
    canvas.paintSeparated(limb(s.frontElbow, s.frontHand, 1.6, 1.4), c::coat, c::outline);
    Mask hand(kFrameWidth, kFrameHeight);
    hand.ellipse(s.frontHand, 1.4, 1.4);
    canvas.paint(hand, c::skin);

    if (pose.scarfInFront) drawRibbon(canvas, tail, 2.0, 1.3, c::scarf);
    canvas.outline(c::outline);

    if (pose.sword.place == SwordPlace::InHand) {
        const Vec2 d = (s.tip - s.guard) * (1.0 / kBlade);
        const Vec2 side{-d.y, d.x};
        canvas.line(s.guard + side * 2.0, s.guard - side * 2.0, c::steel1);
        canvas.set(static_cast<int>(std::floor(s.guard.x)), static_cast<int>(std::floor(s.guard.y)), c::lamp1);
        drawBlade(canvas, s.guard + d * 1.0, s.tip);
    }
    drawStreak(canvas, s.shoulder, pose.streak);
    if (pose.dust) {
        for (const auto& [dx, dy] : {std::pair{-14, -1}, {-12, -2}, {-10, -1}, {16, -1}, {18, -2}, {21, -1}, {-17, -1}}) {
            canvas.set(static_cast<int>(s.hip.x) + dx, kGroundY + dy, dy == -2 ? c::stone3 : c::stone4);
        }
    }
    if (pose.flash) drawFlash(canvas, s.tip);
    return canvas;
}

}  // namespace velmor::assetgen::characters
