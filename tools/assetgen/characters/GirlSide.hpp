#pragma once

#include "PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// Angles are in degrees from straight down; positive turns towards her front (screen left).
struct SideLeg {
    double thigh = 0;
    double knee = 0;  // bend: positive folds the shin back
    double foot = 90; // toes point this way; 90 lies flat, pointing ahead
};

struct SideArm {
    double upper = 0;
    double fore = 0;
};

enum class SwordPlace { InHand, OnGround };

struct SideSword {
    SwordPlace place = SwordPlace::InHand;
    double angle = 135;     // blade direction from the hand; 90 points ahead, 180 straight up
    bool bothHands = false;  // the back hand closes on the grip too
};

// A light trail of the blade tip: an arc about the front shoulder between two angles.
struct SwordStreak {
    double from = 0;
    double to = 0;
    double radius = 0;  // 0: no streak
    double width = 3;
};

struct SidePose {
    double x = 96;          // hip position across the frame
    double lift = 0;        // pixels above the ground
    double lean = 0;        // torso, positive bends forward
    double headTilt = 0;    // on top of the lean
    double roll = 0;        // whole body; positive tips her over backwards
    SideLeg frontLeg, backLeg;
    SideArm frontArm, backArm;
    SideSword sword;
    double scarfAngle = -60;
    double scarfPhase = 0;
    double scarfAmplitude = 1.5;
    double scarfLength = 15;
    bool scarfInFront = false;  // draped over her, as when she lies on the ground
    double flare = 0;       // coat hem blown back, pixels
    SwordStreak streak;
    bool flash = false;     // a hit lands at the blade's tip
    bool eyesClosed = false;
    bool dust = false;      // she has just hit the ground
};

// The girl in profile facing left: stance, strike and fall, drawn from a small skeleton.
class GirlSide {
public:
    PixelCanvas draw(const SidePose& pose) const;
};

}  // namespace velmor::assetgen::characters
