/*
 * Turns a pose given as joint angles into joint positions in frame pixels. The constructor places
 * the joints around a hip at the origin, then finds how far down the rolled body reaches and
 * derives from that one offset which stands it on the ground. Both sets are kept, upright and
 * placed, and place() carries further points from the first to the second, so anything drawn in
 * upright coordinates follows the same roll and offset.
 */
#include "Skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "SpriteSheet.hpp"

namespace velmor::assetgen::characters {

namespace {

Vec2 upAt(double radians) {
    return {-std::sin(radians), -std::cos(radians)};
}

// Two-bone reach from `root` to `target`; the middle joint bends towards `bendSide`.
Vec2 reach(Vec2 root, Vec2 target, double a, double b, Vec2 bendSide) {
    const Vec2 d = target - root;
    // Clamped so that the two bones and the distance form a triangle: with 6.5 and 6 it stays
    // between 0.51 and 12.49. A target beyond that is treated as one at the limit.
    const double distance = std::clamp(d.length(), std::abs(a - b) + 0.01, a + b - 0.01);
    const Vec2 unit = d * (1.0 / std::max(d.length(), 0.001));
    // Law of cosines: how far along the line to the target the joint lies. For a 6.5, b 6 and
    // distance 10 this is 106.25 / 20 = 5.31, and the height off the line comes to about 3.75.
    const double along = (a * a - b * b + distance * distance) / (2 * distance);
    const double height = std::sqrt(std::max(0.0, a * a - along * along));
    Vec2 normal{-unit.y, unit.x};
    if (normal.x * bendSide.x + normal.y * bendSide.y < 0) normal = normal * -1;
    return root + unit * along + normal * height;
}

void solveLeg(const SideLeg& leg, Vec2 hip, const Proportions& body, Vec2* knee, Vec2* ankle, Vec2* toe,
              Vec2* heel) {
    *knee = hip + downAt(degrees(leg.thigh)) * body.thigh;
    *ankle = *knee + downAt(degrees(leg.thigh - leg.knee)) * body.shin;
    const Vec2 foot = downAt(degrees(leg.foot));
    // For a flat foot `foot` is (-1, 0) and `sole` is (0, -1), which points up; the factor -1.2
    // therefore puts toe and heel below the ankle.
    const Vec2 sole{-foot.y, foot.x};
    *toe = *ankle + foot * body.footLength + sole * -1.2;
    *heel = *ankle - foot * 1.0 + sole * -1.2;
}

}  // namespace

void BodyPose::take(const BodyKey& key) {
    x = key.x;
    lift = key.lift;
    lean = key.lean;
    headTilt = key.head;
    roll = key.roll;
    // The key frame has no angle for the front foot, so it is laid flat.
    frontLeg = {key.frontThigh, key.frontKnee, 90};
    backLeg = {key.backThigh, key.backKnee, key.backFoot};
    frontArm = {key.upper, key.fore};
}

void BodyPose::walk(int step, const double (&thighs)[4], const double (&knees)[4]) {
    const int back = (step + 2) % 4;
    frontLeg = {thighs[step], knees[step], 90};
    backLeg = {thighs[back], knees[back], 90};
    lift = step % 2 ? 1 : 0;
}

Skeleton::Skeleton(const BodyPose& pose, const Proportions& body) {
    const double lean = degrees(pose.lean);
    up_ = upAt(lean);
    forward_ = {-std::cos(lean), std::sin(lean)};
    tool_ = downAt(degrees(pose.toolAngle));
    roll_ = degrees(pose.roll);
    // Roll turns clockwise, while lean and head tilt turn the other way, hence the subtraction.
    headTurn_ = roll_ - lean - degrees(pose.headTilt);

    Joints& j = local_;
    j.hip = {0, 0};
    j.neck = up_ * body.torso;
    j.shoulder = j.neck - up_ * body.shoulderDrop;
    j.backShoulder = j.shoulder - forward_ * 1.0;
    j.headPivot = j.neck + up_ * 0.5;
    j.headCentre = j.headPivot + upAt(lean + degrees(pose.headTilt)) * body.headRadius;
    solveLeg(pose.frontLeg, j.hip, body, &j.frontKnee, &j.frontAnkle, &j.frontToe, &j.frontHeel);
    solveLeg(pose.backLeg, j.hip - forward_ * 0.5, body, &j.backKnee, &j.backAnkle, &j.backToe, &j.backHeel);
    j.frontElbow = j.shoulder + downAt(degrees(pose.frontArm.upper)) * body.upperArm;
    j.frontHand = j.frontElbow + downAt(degrees(pose.frontArm.fore)) * body.forearm;
    if (pose.twoHanded) {
        // The front hand has to be solved before this, because the grip is measured from it. The
        // back arm's own angles are not used in this branch.
        j.backHand = j.frontHand - tool_ * 2.0;
        j.backElbow =
            reach(j.backShoulder, j.backHand, body.upperArm, body.forearm, Vec2{0, 1} - forward_ * 0.5);
    } else {
        j.backElbow = j.backShoulder + downAt(degrees(pose.backArm.upper)) * body.upperArm;
        j.backHand = j.backElbow + downAt(degrees(pose.backArm.fore)) * body.forearm;
    }

    // Rest the lowest part of the turned body on the ground.
    const std::pair<Vec2, double> contacts[] = {{j.frontToe, body.footRadius},
                                                {j.frontHeel, body.footRadius},
                                                {j.backToe, body.footRadius},
                                                {j.backHeel, body.footRadius},
                                                {j.frontKnee, 1.6},
                                                {j.backKnee, 1.6},
                                                {j.hip, body.bodyRadius},
                                                {j.neck, body.bodyRadius},
                                                {j.headCentre, body.headRadius},
                                                {j.frontHand, 1.3},
                                                {j.backHand, 1.3}};
    double lowest = -1e9;
    // Rows grow downwards, so the lowest point has the largest y. The points are rolled first,
    // because the roll decides which of them touches the ground. With default proportions and
    // straight legs the sole is at 9 + 8.5 + 1.2 + 1.5 = 20.2, which puts the hip on row 49.8.
    for (const auto& [point, radius] : contacts) lowest = std::max(lowest, point.rotated(roll_).y + radius);
    offset_ = {pose.x, GROUND_Y - pose.lift - lowest};

    world_ = local_;
    // A joint left out of this list would keep its hip-relative position in joints(). place()
    // reads roll_ and offset_, so both must be set by now.
    Vec2* points[] = {&world_.hip,       &world_.neck,       &world_.shoulder,   &world_.backShoulder,
                      &world_.headPivot, &world_.headCentre, &world_.frontKnee,  &world_.frontAnkle,
                      &world_.frontToe,  &world_.frontHeel,  &world_.backKnee,   &world_.backAnkle,
                      &world_.backToe,   &world_.backHeel,   &world_.frontElbow, &world_.frontHand,
                      &world_.backElbow, &world_.backHand};
    for (Vec2* point : points) *point = place(*point);
}

Vec2 Skeleton::place(Vec2 local) const {
    return local.rotated(roll_) + offset_;
}

}  // namespace velmor::assetgen::characters
