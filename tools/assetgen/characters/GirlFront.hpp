#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// One leg seen from the front: how far its foot sits below (closer) or above (lifted) the neutral line.
struct FrontLeg {
    int footDrop = 0;  // +1 stepping towards the viewer, -1 heel raised, -2 knee lifted
};

struct FrontPose {
    int bodyRise = 0;  // upper body up (+) or down (-), pixels
    int headRise = 0;  // head on top of the body's rise
    int shoulderRise = 0;
    FrontLeg left, right;  // screen left and right
    int leftArm = 0;       // +1 swung towards the viewer, -1 back
    int rightArm = 0;
    int hemSwing = 0;       // hem shifted right (+) or left (-)
    double scarfAngle = 0;  // the trailing end, from straight down
    double scarfPhase = 0;
    double scarfAmplitude = 1.5;
    int frontTailSway = 0;
};

// The girl facing the viewer: walking towards the camera and standing idle.
class GirlFront {
public:
    PixelCanvas draw(const FrontPose& pose) const;
};

}  // namespace velmor::assetgen::characters
