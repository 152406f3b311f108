/*
 * Draws the slime's sprite sheet and its portrait. Each animation is a table of Blob values, one
 * per frame, which drawBlob turns into a finished 192 x 96 canvas; attack and down then add loose
 * pixels on top. The portrait is drawn separately at its own scale and shares just the SLIME
 * colours with the frames. sheet() joins the four animations, and their order there fixes the
 * frame numbers.
 */
#include "SlimeArt.hpp"

#include <algorithm>
#include <cmath>

#include "Colours.hpp"
#include "Effects.hpp"
#include "Portrait.hpp"

namespace velmor::assetgen::characters {

namespace {

namespace c = colours;
namespace pal = palette;

enum class Eyes { Open, Angry, Dizzy, None };

// The key tables below fill this by position, so moving or inserting a field changes what their
// numbers mean.
struct Blob {
    double x = 96;      // centre of the base
    double width = 11;  // half width at the base
    double height = 14;
    double lean = 0;  // the crown pushed right (+) or left (-)
    double lift = 0;  // off the ground
    Eyes eyes = Eyes::Open;
    bool mouthOpen = false;
    bool flash = false;  // struck: drawn in pale colours
    double melt = 0;     // 0 solid .. 1 gone
};

constexpr Material SLIME{pal::RAIN, c::teal0, c::teal1, c::teal2};
// Two steps paler than SLIME, whose first two tones are the last two here.
constexpr Material STRUCK{pal::WHITE, pal::RAIN_LIGHT, pal::RAIN, c::teal0};

void drawEye(PixelCanvas& canvas, int x, int y, Eyes eyes) {
    if (eyes == Eyes::None) return;
    if (eyes == Eyes::Dizzy) {
        canvas.set(x, y, pal::NIGHT0);
        canvas.set(x + 2, y, pal::NIGHT0);
        canvas.set(x + 1, y + 1, pal::NIGHT0);
        canvas.set(x, y + 2, pal::NIGHT0);
        canvas.set(x + 2, y + 2, pal::NIGHT0);
        return;
    }
    canvas.fillRect(x, y, 3, 4, pal::WHITE);
    // The pupil fills the lower right of the white, so the blob looks right, the way it lunges.
    canvas.fillRect(x + 1, y + 1, 2, 3, pal::NIGHT0);
    canvas.set(x + 1, y + 1, pal::RAIN_LIGHT);
    if (eyes == Eyes::Angry) canvas.fillRect(x - 1, y - 1, 4, 1, c::teal2);
}

PixelCanvas drawBlob(const Blob& blob) {
    PixelCanvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    const double base = GROUND_Y - blob.lift;
    std::vector<Vec2> dome;
    // The points run from the left end of the base over the crown to the right end. At i = 12 the
    // sine is 1, which gives the crown at blob.x + lean and base - height. The power 0.8 fills out
    // the shoulders: a sine of 0.5 counts as 0.57.
    for (int i = 0; i <= 24; ++i) {
        const double t = PI * i / 24;
        const double s = std::sin(t);
        // Wider at the bottom, a soft crown, the crown pushed by the lean.
        dome.push_back({blob.x - blob.width * std::cos(t) * (1 - 0.12 * s) + blob.lean * s * s,
                        base - blob.height * std::pow(s, 0.8)});
    }
    Mask body(FRAME_WIDTH, FRAME_HEIGHT);
    body.polygon(dome);
    // The spreading foot is left out once the blob is a pixel or more off the ground.
    if (blob.lift < 1) body.ellipse({blob.x, base - 1.5}, blob.width + 2.5, 1.8);
    // On the ground the foot ellipse reaches 68.5 + 1.8 = 70.3, so whatever lies from row 70 down
    // is cut away before painting.
    body.subtract(Mask(FRAME_WIDTH, FRAME_HEIGHT).rect(0, GROUND_Y, FRAME_WIDTH, FRAME_HEIGHT - GROUND_Y));
    const Material& material = blob.flash ? STRUCK : SLIME;
    canvas.paint(body, material, {}, 2);

    // A gloss on the crown and a few bubbles deep inside.
    const double top = base - blob.height;
    const int gx = static_cast<int>(blob.x - blob.width * 0.45 + blob.lean * 0.4),
              gy = static_cast<int>(top + std::min(3.0, blob.height / 3));
    canvas.fillRect(gx, gy, blob.height > 6 ? 3 : 2, 1, pal::WHITE);
    if (blob.height > 6) {
        canvas.set(gx - 1, gy + 1, pal::WHITE);
        canvas.set(gx - 1, gy + 2, pal::RAIN_LIGHT);
    }
    if (!blob.flash) {
        canvas.set(static_cast<int>(blob.x - 3), static_cast<int>(base - blob.height * 0.3), pal::RAIN);
        canvas.set(static_cast<int>(blob.x - 6), static_cast<int>(base - blob.height * 0.45), pal::RAIN);
        canvas.set(static_cast<int>(blob.x + 1), static_cast<int>(base - 3), c::teal1);
    }

    // The face is placed from the crown and follows 0.7 of the lean. A blob 16 high on the ground
    // has its top at 54 and its eyes at row 59; the right eye sits one row lower.
    const int eyeY = static_cast<int>(top + blob.height * 0.32);
    const int front = static_cast<int>(blob.x + blob.lean * 0.7);
    drawEye(canvas, front + 1, eyeY, blob.eyes);
    drawEye(canvas, front + 6, eyeY + 1, blob.eyes);
    if (blob.mouthOpen) {
        Mask mouth(FRAME_WIDTH, FRAME_HEIGHT);
        mouth.ellipse({front + 6.5, eyeY + 7.5}, 2.5, 2);
        canvas.fill(mouth, pal::NIGHT0);
        canvas.set(front + 6, eyeY + 8, pal::PINK);
        canvas.set(front + 5, eyeY + 6, pal::WHITE);
        canvas.set(front + 8, eyeY + 6, pal::WHITE);
    } else if (blob.eyes != Eyes::None) {
        canvas.fillRect(front + 5, eyeY + 6, 3, 1, c::teal2);
    }
    // The face is painted after the body was cut, so it can hang below the ground: a blob 7 high
    // has its mouth on row 71. Clipping before the outline lets the outline follow the trimmed
    // shape.
    effects::clipBelow(canvas, GROUND_Y);
    canvas.outline(c::outline);
    // Comes after the outline, so the outline breaks up together with the body.
    if (blob.melt > 0) effects::dissolve(canvas, blob.melt);
    return canvas;
}

void splash(PixelCanvas& canvas, double x, double y, int spread) {
    const std::pair<int, int> drops[] = {{2, -3}, {4, -1}, {3, 2}, {6, -4}, {7, 1}, {1, 4}};
    // `spread` counts drops, and the second test keeps the index inside the table of six.
    for (int i = 0; i < spread && i < 6; ++i) {
        const auto [dx, dy] = drops[i];
        canvas.set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c::teal0);
        canvas.set(static_cast<int>(x) + dx + 1, static_cast<int>(y) + dy, pal::RAIN);
    }
}

Animation idle() {
    Animation animation{"idle", {}};
    // Width and height work against each other, 12.5 wide at 15 high and 11.5 wide at 17 high, so
    // the blob seems to keep its volume while it jiggles.
    const double widths[] = {12, 12.5, 12, 11.5}, heights[] = {16, 15, 16, 17}, leans[] = {0, -0.5, 0, 0.5};
    for (int i = 0; i < 4; ++i) {
        animation.frames.push_back(drawBlob({96, widths[i], heights[i], leans[i]}));
    }
    return animation;
}

Animation walkingRight() {
    Animation animation{"walking_right", {}};
    const Blob steps[] = {
        {95, 13, 14, -2},
        {96, 11, 17, 3},
        {98, 13.5, 14, 3},
        {97, 12, 16, 1},
    };
    for (const Blob& blob : steps) animation.frames.push_back(drawBlob(blob));
    return animation;
}

Animation attack() {
    Animation animation{"attack", {}};
    // The blob flattens and draws back to x 93, leaps to 104 at 7 pixels up, strikes at 116 with
    // its mouth open, then hops back to 98.
    const Blob keys[] = {
        {95, 14, 12, -1, 0, Eyes::Angry},       {93, 14.5, 11, -3, 0, Eyes::Angry},
        {104, 12, 15, 5, 7, Eyes::Angry, true}, {116, 14, 14, 6, 2, Eyes::Angry, true},
        {106, 13, 14, 1, 3, Eyes::Angry},       {98, 13, 15, 0, 0, Eyes::Angry},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        PixelCanvas frame = drawBlob(keys[i]);
        if (i == 2) {
            // Droplets flung off behind the leap.
            for (int d = 0; d < 3; ++d) frame.set(88 - d * 3, 60 + d * 3, c::teal0);
        }
        // The splash starts at x 129, by the blob's front edge at 116 + 14 = 130, and its drops
        // reach x 137.
        if (i == 3) splash(frame, keys[i].x + 13, GROUND_Y - 10, 6);
        animation.frames.push_back(frame);
    }
    return animation;
}

Animation down() {
    Animation animation{"down", {}};
    // The melt peaks at 0.5 and then falls back to 0 while the half width shrinks from 18 to 7, so
    // the last frame leaves a small solid puddle without a face.
    const Blob keys[] = {
        {94, 13, 14, -2, 0, Eyes::Dizzy, false, true},      {94, 15, 10, -1, 0, Eyes::Dizzy},
        {95, 17, 7, 0, 0, Eyes::Dizzy, false, false, 0.15}, {95, 18, 5, 0, 0, Eyes::None, false, false, 0.35},
        {95, 17, 3.5, 0, 0, Eyes::None, false, false, 0.5}, {95, 13, 3, 0, 0, Eyes::None, false, false, 0.4},
        {95, 9, 3, 0, 0, Eyes::None, false, false, 0.2},    {95, 7, 3, 0, 0, Eyes::None},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        PixelCanvas frame = drawBlob(keys[i]);
        // Bubbles rise from the melting body and pop.
        if (i >= 2 && i <= 5) {
            // The bubbles climb four rows a frame, by 0, 4, 8 and 12. They are set after drawBlob,
            // so they get no outline and do not dissolve.
            const int rise = static_cast<int>(i - 2) * 4;
            frame.set(90, 60 - rise, pal::RAIN);
            frame.set(101, 62 - rise, c::teal0);
            frame.set(96, 56 - rise, pal::RAIN_LIGHT);
        }
        animation.frames.push_back(frame);
    }
    return animation;
}

}  // namespace

SpriteSheet SlimeArt::sheet() const {
    // This order sets both layout and tags: with 4, 4, 6 and 8 frames, idle is 1 to 4,
    // walking_right 5 to 8, attack 9 to 14 and down 15 to 22.
    return SpriteSheet::inLayoutOrder({idle(), walkingRight(), attack(), down()});
}

PixelCanvas SlimeArt::face() const {
    Portrait portrait(pal::CYAN);
    Mask body = Portrait::blank();
    body.ellipse({25, 36}, 21, 26).ellipse({25, 47}, 24, 4);
    portrait.paint(body, SLIME);
    Mask gloss = Portrait::blank();
    gloss.ellipse({13, 20}, 3, 2);
    portrait.canvas().fill(gloss, pal::WHITE);
    portrait.set(18, 16, pal::WHITE);
    for (const auto& [x, y] : {std::pair{10, 38}, {38, 42}, {15, 44}}) {
        Mask bubble = Portrait::blank();
        // The half pixel centres the bubble on the middle of pixel (x, y), which then takes the
        // darker core.
        bubble.ellipse({x + 0.5, y + 0.5}, 1.6, 1.6);
        portrait.canvas().fill(bubble, pal::RAIN);
        portrait.set(x, y, c::teal0);
    }
    for (const double x : {18.0, 32.0}) {
        Mask white = Portrait::blank();
        white.ellipse({x, 29}, 4.2, 5.2);
        portrait.canvas().fill(white, pal::WHITE);
        Mask pupil = Portrait::blank();
        pupil.ellipse({x + 1.2, 30}, 2.4, 3.6);
        portrait.canvas().fill(pupil, pal::NIGHT0);
        portrait.set(static_cast<int>(x), 27, pal::WHITE);
    }
    // Angry brows and a wide grin.
    portrait.canvas().line({12, 21}, {20, 24}, c::teal2);
    // Repeats the brow one row lower to make it two pixels thick. The inner ends lie three rows
    // below the outer ones, which gives the scowl.
    portrait.canvas().line({12, 22}, {20, 25}, c::teal2);
    portrait.canvas().line({38, 21}, {30, 24}, c::teal2);
    portrait.canvas().line({38, 22}, {30, 25}, c::teal2);
    Mask mouth = Portrait::blank();
    mouth.ellipse({25, 40}, 7, 3.5);
    portrait.canvas().fill(mouth, pal::NIGHT0);
    portrait.fillRect(23, 42, 5, 1, pal::PINK);
    portrait.fillRect(20, 37, 2, 2, pal::WHITE);
    portrait.fillRect(29, 37, 2, 2, pal::WHITE);
    return portrait.finish();
}

}  // namespace velmor::assetgen::characters
