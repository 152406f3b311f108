/*
 * Draws one front-view frame by painting body parts onto an empty canvas from the farthest to the
 * nearest. Fixed coordinates describe the neutral stance, and the pose shifts them by a few
 * pixels. Body, shoulders and head have separate vertical offsets, while the hem's height stays
 * fixed, so breathing and stepping stretch the coat instead of moving the whole figure. The
 * hand-drawn head goes on near the end, and the outline closes the frame.
 */
#include "GirlFront.hpp"

#include <cmath>

#include "Colours.hpp"
#include "GirlHead.hpp"
#include "Ribbon.hpp"
#include "SpriteSheet.hpp"
#include "common/PixelGrid.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;
namespace pal = palette;

const PixelGrid& head() {
    static const PixelGrid grid(
        {
            "....oooooo....",
            "..oohhhhhhoo..",
            ".ohhHHhhhhhho.",
            ".ohHHhhhhhhho.",
            "ohHhhhhhhhhhho",
            "ohhhhshhhshpro",
            "ohhssssssssrRo",
            "ohhsesssseshho",
            "oHhsesssseshho",
            "oHhSssssssShho",
            "ohhhSsSSsShhho",
            "ohhhhSssShhhho",
            ".ohhHo..oHhho.",
            ".ooo......ooo.",
        },
        girlHeadLegend());
    return grid;
}

const PixelGrid& sneaker() {
    static const PixelGrid grid({".ww.", "wwwW", "ssss"},
                                {{'w', pal::WHITE}, {'W', pal::STEEL0}, {'s', pal::STEEL1}});
    return grid;
}

void drawLeg(PixelCanvas& canvas, int x, FrontLeg leg) {
    const int shoeTop = GROUND_Y - 3 + (leg.footDrop > 0 ? leg.footDrop : leg.footDrop);
    Mask shin(FRAME_WIDTH, FRAME_HEIGHT);
    // The shin starts at row 59, hidden under the coat, and runs to the shoe's first row. Lifting
    // the foot therefore shortens the shin and leaves no gap.
    shin.rect(x, 59, 3, shoeTop - 59 + 1);
    canvas.paint(shin, c::tights);
    // The shoe is four pixels wide and the shin three. The spare pixel goes to the outer side, so
    // the feet point apart.
    sneaker().draw(canvas, x - (x < CENTRE_X ? 1 : 0), shoeTop);
}

}  // namespace

PixelCanvas GirlFront::draw(const FrontPose& pose) const {
    PixelCanvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    // Rows count downwards, so a rise becomes a negative offset. A body rise of 1 and a shoulder
    // rise of 1 give -1 at the waist and -2 at the shoulders.
    const int rise = -pose.bodyRise;
    const int shoulders = rise - pose.shoulderRise;

    // The scarf's long end streams out behind her right shoulder.
    const auto tail = ribbonPath({100, 39.0 + shoulders}, pose.scarfAngle, 17,
                                 {pose.scarfAmplitude, 14, pose.scarfPhase}, 2.5);
    drawRibbon(canvas, tail, 2.1, 1.4, c::scarf);

    // Sword hilt over her left shoulder (screen right), sheathed on the back.
    Mask sheath(FRAME_WIDTH, FRAME_HEIGHT);
    sheath.capsule({104.5, 33.5 + shoulders}, {93.5, 52.5 + rise}, 1.1);
    canvas.paint(sheath, {pal::LAMP3, pal::HAIR1, pal::HAIR0, pal::HAIR0});
    Mask grip(FRAME_WIDTH, FRAME_HEIGHT);
    grip.capsule({108.5, 26.5 + shoulders}, {105.5, 31.5 + shoulders}, 0.9);
    canvas.paint(grip, {pal::LAMP2, pal::LAMP3, pal::HAIR0, pal::HAIR0});
    canvas.set(109, 25 + shoulders, pal::LAMP1);
    canvas.line({103, 31.0 + shoulders}, {106, 33.0 + shoulders}, pal::STEEL1);
    canvas.line({104, 31.0 + shoulders}, {107, 33.0 + shoulders}, pal::STEEL0);

    // Both legs come before the coat, which covers their upper ends.
    drawLeg(canvas, 92, pose.left);
    drawLeg(canvas, 97, pose.right);

    const double hem = pose.hemSwing;
    Mask coat(FRAME_WIDTH, FRAME_HEIGHT);
    // The collar follows the shoulders, the waist follows the body, and the hem stays at row 62
    // and only sways sideways.
    coat.polygon({{90, 38.0 + shoulders},
                  {102, 38.0 + shoulders},
                  {103.5, 41.0 + shoulders},
                  {101.5, 49.0 + rise},
                  {104.5 + hem, 62.0},
                  {87.5 + hem, 62.0},
                  {90.5, 49.0 + rise},
                  {88.5, 41.0 + shoulders}});
    canvas.paint(coat, c::coat, {}, 2);
    // Front opening, buttons and belt.
    canvas.line({96, 44.0 + rise}, {96 + hem * 0.5, 61.0}, pal::NIGHT2);
    for (int y : {44, 47}) {
        canvas.set(94, y + rise, pal::STONE3);
        canvas.set(98, y + rise, pal::STONE3);
    }
    canvas.fillRect(91, 49 + rise, 11, 1, pal::NIGHT1);
    canvas.set(95, 49 + rise, pal::LAMP3);
    canvas.set(96, 49 + rise, pal::LAMP3);

    auto arm = [&](double shoulderX, double handX, int swing) {
        // A hand swung forward drops one pixel and moves one pixel inwards; swung back, it rises
        // 1.5 without moving sideways. With level shoulders, a forward left hand goes from (88.5,
        // 51.5) to (89.5, 52.5), and its block starts at pixel (89, 52).
        const double handY = 51.5 + shoulders + (swing > 0 ? 1 : swing < 0 ? -1.5 : 0);
        const double inward = swing > 0 ? (handX < CENTRE_X ? 1 : -1) : 0;
        Mask sleeve(FRAME_WIDTH, FRAME_HEIGHT);
        sleeve.taperedCapsule({shoulderX, 41.0 + shoulders}, {handX + inward, handY - 1.5}, 1.9, 1.5);
        canvas.paintSeparated(sleeve, c::coat, pal::NIGHT1);
        const int hx = static_cast<int>(std::floor(handX + inward - 0.5)),
                  hy = static_cast<int>(std::floor(handY));
        canvas.fillRect(hx, hy, 2, 2, pal::SKIN0);
        canvas.set(hx + 1, hy + 1, pal::SKIN1);
    };
    arm(89.5, 88.5, pose.leftArm);
    arm(102.5, 103.5, pose.rightArm);

    // The neck shares the head's offset, not the shoulders', because it shows through the gap
    // between the locks at the bottom of the head. In idle the shoulders can thus lift while head
    // and neck stay put.
    canvas.fillRect(94, 35 + rise - pose.headRise, 4, 3, pal::SKIN1);
    Mask wrap(FRAME_WIDTH, FRAME_HEIGHT);
    wrap.ellipse({96, 38.5 + shoulders}, 6, 2.2);
    canvas.paint(wrap, c::scarf);
    const auto front =
        ribbonPath({93, 39.0 + shoulders}, 0.08 + pose.frontTailSway * 0.08, 9, {0.6, 9, pose.scarfPhase});
    drawRibbon(canvas, front, 1.5, 1.2, c::scarf, false);

    head().draw(canvas, 89, 24 + rise - pose.headRise);
    // Has to come after the last part, so that the line follows the complete silhouette.
    canvas.outline(c::outline);
    return canvas;
}

}  // namespace velmor::assetgen::characters
