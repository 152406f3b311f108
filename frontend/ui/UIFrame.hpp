#pragma once

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/runtime/HostBridge.hpp"

namespace velmor {

// The close button in the top-right corner: a press closes the window at once, through the host, whose
// orderly shutdown writes the save file.
//
//   UIFrame frame(app.stage(), app.host());
//   co_await frame.init();   // appends the layer
class UIFrame final : public Overlay {
public:
    UIFrame(gfx::Node& stage, HostBridge& host);

    Task<void> init() override;
    void bringToFront() override;
    void setVisible(bool visible) override;

    const gfx::Container& layer() const { return *layer_; }

private:
    gfx::Node& stage_;
    HostBridge& host_;
    gfx::Container* layer_ = nullptr;
};

}  // namespace velmor
