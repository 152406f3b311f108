/*
 * Puts a small cross button in the canvas corner and passes a press on it to the host. init
 * creates the layer, so bringToFront and setVisible may be called only after it.
 */
#include "frontend/ui/UIFrame.hpp"

#include "frontend/runtime/DiagnosticLog.hpp"

namespace velmor {
namespace {

constexpr std::uint32_t RED = 0xFF0000;
// 218 + 16 = 234, which leaves the same gap of 6 before 240 as BUTTON_Y leaves at the top.
constexpr double BUTTON_X = 240 - 22;
constexpr double BUTTON_Y = 6;
constexpr double BUTTON_SIZE = 16;

}  // namespace

UIFrame::UIFrame(gfx::Node& stage, HostBridge& host) : stage_(stage), host_(host) {}

Task<void> UIFrame::init() {
    layer_ = &stage_.add<gfx::Container>();
    layer_->setPosition(BUTTON_X, BUTTON_Y);
    layer_->add<gfx::Graphics>()
        .roundRect(0, 0, BUTTON_SIZE, BUTTON_SIZE, 3)
        .fill({0x000000, 0.7})
        .stroke({1, RED, 0.8});
    layer_->add<gfx::Graphics>().moveTo(4, 4).lineTo(12, 12).moveTo(12, 4).lineTo(4, 12).stroke({2, RED, 1});
    // The press handler cannot wait for the closing task, so it is spawned and a failure goes to
    // the log.
    layer_->onPress(
        [this](const gfx::PointerPress&) { spawn(host_.closeWindow(), logFailureAs("close failed")); });
    co_return;
}

void UIFrame::bringToFront() {
    layer_->bringToFront();
}

void UIFrame::setVisible(bool visible) {
    layer_->setVisible(visible);
}

}  // namespace velmor
