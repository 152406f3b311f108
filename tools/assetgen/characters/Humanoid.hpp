#pragma once

#include "Skeleton.hpp"
#include "common/PixelCanvas.hpp"
#include "common/PixelGrid.hpp"

// Drawing the limbs and head of a posed figure; each character brings its own clothes and props.
namespace velmor::assetgen::characters::humanoid {

// The trail a swung weapon leaves: an arc about a shoulder between two angles (degrees from straight
// down, positive towards the front), thickest where the weapon is now (`to`).
struct ArcTrail {
    double from = 0;
    double to = 0;
    double radius = 0;
    double width = 3;
};

// Outer edge, middle and inner edge colours of a trail.
struct TrailColours {
    Rgba outer, middle, inner;
};

struct Outfit {
    Material sleeve, backSleeve;
    Material leg, backLeg;
    Material shoe, backShoe;
    Material hand, backHand;
    double armRadius = 1.7;
    double legRadius = 1.8;
    double handRadius = 1.3;
    double shoeRadius = 1.4;
};

void drawBackArm(PixelCanvas& canvas, const Joints& joints, const Outfit& outfit);
// Back leg, then the front leg over it, each with its shoe.
void drawLegs(PixelCanvas& canvas, const Joints& joints, const Outfit& outfit);
void drawFrontArm(PixelCanvas& canvas, const Joints& joints, const Outfit& outfit);
// The head grid hung from its neck pivot; turned only when the turn is large enough to read.
void drawHead(PixelCanvas& canvas, const PixelGrid& head, Vec2 pivot, const Skeleton& skeleton);
// A held blade: dark grip behind the hand, light steel ahead of it.
void drawBlade(PixelCanvas& canvas, Vec2 guard, Vec2 tip);
void drawArcTrail(PixelCanvas& canvas, Vec2 centre, const ArcTrail& trail, const TrailColours& colours);
// A four-point glint where a strike lands.
void drawFlash(PixelCanvas& canvas, Vec2 at, int size);

}  // namespace velmor::assetgen::characters::humanoid
