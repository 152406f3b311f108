#pragma once

#include "common/Vec2.hpp"

namespace velmor::assetgen::characters {

// Angles are in degrees from straight down; positive turns towards the figure's front (screen left).
struct SideLeg {
    double thigh = 0;
    double knee = 0;   // bend: positive folds the shin back
    double foot = 90;  // toes point this way; 90 lies flat, pointing ahead
};

struct SideArm {
    double upper = 0;
    double fore = 0;
};

// One key frame of a figure: where it stands, how it leans and rolls, and how its legs and front arm bend.
struct BodyKey {
    double x, lift, lean, head, roll;
    double frontThigh, frontKnee, backThigh, backKnee, backFoot;
    double upper, fore;
};

// A figure in profile facing left, posed by its joint angles.
struct BodyPose {
    double x = 96;        // hip position across the frame
    double lift = 0;      // pixels above the ground
    double lean = 0;      // torso, positive bends forward
    double headTilt = 0;  // on top of the lean
    double roll = 0;      // whole body; positive tips it over backwards
    SideLeg frontLeg, backLeg;
    SideArm frontArm, backArm;
    double toolAngle = 135;  // what the front hand holds points this way; 90 ahead, 180 straight up
    bool twoHanded = false;  // the back hand closes on the same grip

    // Takes everything the key frame gives; the back arm and the held tool stay as they are.
    void take(const BodyKey& key);
    // Frame `step` (0 to 3) of a walk: contact, passing, contact, passing. The back leg runs half a cycle
    // behind the front one, feet flat, and the body rises on the passing frames.
    void walk(int step, const double (&thighs)[4], const double (&knees)[4]);
};

struct Proportions {
    double torso = 12, thigh = 9, shin = 8.5, upperArm = 6.5, forearm = 6;
    double shoulderDrop = 2;  // shoulders sit this far below the neck
    double headRadius = 7;    // for resting on the ground
    double bodyRadius = 3.5;
    double footLength = 3;
    double footRadius = 1.5;  // how far the shoe reaches below its sole line
};

struct Joints {
    Vec2 hip, neck, shoulder, backShoulder, headPivot, headCentre;
    Vec2 frontKnee, frontAnkle, frontToe, frontHeel;
    Vec2 backKnee, backAnkle, backToe, backHeel;
    Vec2 frontElbow, frontHand, backElbow, backHand;
};

// Solves a pose upright about the hip, then turns it by its roll and stands it on the ground.
class Skeleton {
public:
    Skeleton(const BodyPose& pose, const Proportions& body);

    const Joints& joints() const { return world_; }
    const Joints& local() const { return local_; }
    // Frame pixels of a point given in the upright pose (hip at the origin).
    Vec2 place(Vec2 local) const;
    Vec2 up() const { return up_.rotated(roll_); }
    Vec2 forward() const { return forward_.rotated(roll_); }
    Vec2 upLocal() const { return up_; }
    Vec2 forwardLocal() const { return forward_; }
    Vec2 toolDirection() const { return tool_.rotated(roll_); }
    // How far the head is turned on screen, radians (clockwise positive).
    double headTurn() const { return headTurn_; }

private:
    Joints local_;
    Joints world_;
    Vec2 up_, forward_, tool_, offset_;
    double roll_ = 0;
    double headTurn_ = 0;
};

}  // namespace velmor::assetgen::characters
