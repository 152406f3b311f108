/*
 * Draws the title as one container of picture, shapes and texts, and turns presses into closing
 * the window, toggling the sound choice or starting the game. The layer is built back to front and
 * attached to the stage only when complete; from then on the stage owns it, and the class keeps
 * plain pointers for redrawing and removal. The checkbox flips the sound flag, and START passes
 * its current value to the stored handler.
 */
#include "frontend/app/TitleScreen.hpp"

#include "bridge/Canvas.hpp"
#include "frontend/app/Application.hpp"
#include "frontend/gfx/Sprite.hpp"

namespace velmor {
namespace {

constexpr double CLOSE_X = 220;
constexpr double CLOSE_Y = 8;
constexpr double PLATE_Y = 30;
constexpr double PLATE_PADDING = 12;
constexpr double PLATE_CUT = 8;
constexpr double CHECKBOX_X = 80;
constexpr double CHECKBOX_Y = 95;
constexpr double START_X = 120;
constexpr double START_Y = 157;
constexpr std::uint32_t UNCHECKED_GREY = 0x666666;

}  // namespace

TitleScreen::TitleScreen(Application& app, bool soundChecked) : app_(app), soundChecked_(soundChecked) {}

Task<void> TitleScreen::init() {
    // Loaded before anything is built, so a failure leaves container_ null and the stage
    // untouched.
    const gfx::Texture& cover = app_.textures().load("background/cover.png");

    auto layer = std::make_unique<gfx::Container>();
    container_ = layer.get();
    container_->add<gfx::Sprite>(cover.whole()).setSize(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT);
    container_->add<gfx::Graphics>()
        .rect(0, 0, bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT)
        .fill({0x000000, 0.3});
    buildCloseButton();
    buildTitlePlate();
    buildSoundCheckbox();
    buildStartButton();
    buildBorder();
    app_.stage().addChild(std::move(layer));
    co_return;
}

void TitleScreen::buildCloseButton() {
    auto& close = container_->add<gfx::Text>(app_.fonts(), gfx::TextStyle{.size = 10, .color = ACCENT}, "X");
    close.setPosition(CLOSE_X, CLOSE_Y);
    close.onPress([this](const gfx::PointerPress&) { spawn(app_.host().closeWindow(), nullptr); });
}

void TitleScreen::buildTitlePlate() {
    auto& plate = container_->add<gfx::Container>();
    auto& title = plate.add<gfx::Text>(app_.fonts(), gfx::TextStyle{.size = 18, .color = ACCENT}, "VELMOR");
    title.setPosition(PLATE_PADDING, PLATE_PADDING);
    // Sized from the measured text, so the plate fits whichever font is in use: a title 100 wide
    // gives 124, and the cut corner then runs from (116, 0) to (124, 8).
    const double width = title.width() + 2 * PLATE_PADDING;
    const double height = title.height() + 2 * PLATE_PADDING;
    plate.add<gfx::Graphics>()
        .poly({{0, 0}, {width - PLATE_CUT, 0}, {width, PLATE_CUT}, {width, height}, {0, height}})
        .stroke({2, ACCENT, 1});
    plate.setPosition((bridge::CANVAS_WIDTH - width) / 2, PLATE_Y);
}

void TitleScreen::buildSoundCheckbox() {
    auto& checkbox = container_->add<gfx::Container>();
    checkbox.setPosition(CHECKBOX_X, CHECKBOX_Y);
    checkBox_ = &checkbox.add<gfx::Graphics>();
    // Added after the box so that it is drawn over the box's fill.
    tick_ = &checkbox.add<gfx::Graphics>();
    auto& label = checkbox.add<gfx::Text>(
        app_.fonts(),
        gfx::TextStyle{.family = gfx::FontFamily::Sans, .size = 12, .bold = true, .color = 0xFFFFFF},
        "SOUND");
    label.setPosition(22, 1);
    drawCheckbox();
    // The group is pressed over its filled box and its label; the tick lies inside the box.
    checkbox.onPress([this](const gfx::PointerPress&) {
        // Flipped before the redraw, which reads it.
        soundChecked_ = !soundChecked_;
        drawCheckbox();
    });
}

void TitleScreen::drawCheckbox() {
    // Both shapes are cleared before drawing, or every toggle would add to the old outline and an
    // unchecked box would keep its tick.
    checkBox_->clear().roundRect(0, 0, 16, 16, 2).fill({0x000000, 0.7});
    checkBox_->stroke(soundChecked_ ? gfx::Stroke{1.5, ACCENT, 1} : gfx::Stroke{1.5, UNCHECKED_GREY, 0.5});
    tick_->clear();
    if (soundChecked_) tick_->poly({{3, 8}, {6, 12}, {13, 4}}, false).stroke({2, ACCENT, 1});
}

void TitleScreen::buildStartButton() {
    auto& button = container_->add<gfx::Container>();
    button.setPosition(START_X, START_Y);
    auto& outline = button.add<gfx::Graphics>();
    outline.poly({{10, 0}, {100, 0}, {100, 28}, {0, 28}}).stroke({2, ACCENT, 1});
    // Half of the 100 by 28 outline, so that START_X and START_Y name the button's centre.
    outline.setPosition(-50, -14);
    auto& label = button.add<gfx::Text>(app_.fonts(), gfx::TextStyle{.size = 10, .color = ACCENT}, "START");
    label.setAnchor(0.5, 0.5);
    // The slanted left edge is at x = 5 at mid-height, so the middle of the shape there is (5 +
    // 100) / 2 = 52.5, which is 2.5 right of the origin.
    label.setPosition(2.5, 0);
    // Pressed over the outline's stroke band or the label: the empty inside still moves the window.
    button.onPress([this](const gfx::PointerPress&) {
        // A copy: the handler may destroy this screen.
        const auto onStartCallback = onStartCallback_;
        if (onStartCallback) onStartCallback(StartOptions{soundChecked_});
    });
}

void TitleScreen::buildBorder() {
    // Centred on the canvas edge: one of its two pixels lies inside.
    container_->add<gfx::Graphics>()
        .rect(0, 0, bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT)
        .stroke({2, ACCENT, 0.9});
}

// Before init, or when called again, there is no container and nothing happens. The box and tick
// pointers lead into the container, so they are dropped with it.
void TitleScreen::destroy() {
    if (container_ != nullptr) container_->destroy();
    container_ = nullptr;
    checkBox_ = nullptr;
    tick_ = nullptr;
}

}  // namespace velmor
