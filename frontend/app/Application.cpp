/*
 * Passes the host's calls on to the ticker, the pointer router and the renderer, converting
 * between bridge and gfx types on the way. Callbacks run in update() change the stage that draw()
 * then renders.
 */
#include "frontend/app/Application.hpp"

namespace velmor {

// The textures and fonts are built from the member assets_, declared before them, because the
// parameter has been moved from by then.
Application::Application(bridge::Transport& transport, std::filesystem::path assets, const Clock& clock)
    : loop_(clock),
      host_(transport),
      assets_(std::move(assets)),
      textures_(assets_),
      fonts_(assets_ / "fonts" / "PressStart2P.woff2"),
      renderer_(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT),
      pointer_(stage_) {}

void Application::update(double deltaTime) {
    ticker_.call(deltaTime);
    pointer_.refresh();
}

bool Application::draw() {
    return renderer_.render(stage_);
}

bridge::CanvasPixels Application::canvas() const {
    // Hands out the renderer's pixel pointer without copying, so the result must not outlive this
    // application.
    return {renderer_.pixels(), renderer_.width(), renderer_.height(), renderer_.strideBytes()};
}

void Application::pointer(const bridge::PointerEvent& event) {
    const gfx::Point at{event.x, event.y};
    switch (event.kind) {
        case bridge::PointerEvent::Kind::Press:
            // Equality, not a bit test: primary with secondary held gives 3, not 1, and so counts
            // as no plain primary press.
            if (pointer_.press(at, event.buttons == bridge::PRIMARY) == gfx::PressResult::DragWanted) {
                // A drag the host refuses simply does not happen.
                spawn(host_.startDragging(), nullptr);
            }
            break;
        case bridge::PointerEvent::Kind::Release:
        // A release only updates the position; its buttons are not passed on.
        case bridge::PointerEvent::Kind::Move:
            pointer_.move(at);
            break;
        case bridge::PointerEvent::Kind::Leave:
            pointer_.leave();
            break;
    }
}

bridge::Cursor Application::cursor() const {
    return pointer_.cursor() == gfx::Cursor::Hand ? bridge::Cursor::Hand : bridge::Cursor::Default;
}

}  // namespace velmor
