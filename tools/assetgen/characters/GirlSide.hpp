#pragma once

#include "Humanoid.hpp"
#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// Her body pose; the held tool is her sword.
struct SidePose : BodyPose {
    bool swordDropped = false;
    double scarfAngle = -60;
    double scarfPhase = 0;
    double scarfAmplitude = 1.5;
    double scarfLength = 15;
    bool scarfInFront = false;  // draped over her, as when she lies on the ground
    double flare = 0;           // coat hem blown back, pixels
    humanoid::ArcTrail streak;  // the blade tip's light trail; radius 0 when there is none
    bool flash = false;         // a hit lands at the blade's tip
    bool eyesClosed = false;
    bool dust = false;  // she has just hit the ground
};

// The girl in profile facing left: stance, strike and fall.
class GirlSide {
public:
    PixelCanvas draw(const SidePose& pose) const;
};

}  // namespace velmor::assetgen::characters
