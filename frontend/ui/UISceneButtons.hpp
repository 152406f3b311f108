#pragma once

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/ui/UIButton.hpp"

namespace velmor {

// "[ROOM]" and "[SHOP]" at the bottom centre, shown only while the girl is on the street.
//
//   UISceneButtons buttons(app.stage(), app.fonts());
//   buttons.init([&] { game.enterRoom(); }, [&] { game.enterShop(); });   // appends the layer
class UISceneButtons final : public SceneButtons {
public:
    UISceneButtons(gfx::Node& stage, gfx::Fonts& fonts);

    void init(Callback onRoomClick, Callback onShopClick) override;
    // Shown in "ACTIVE", "IDLE" and "IDLE_SCENE", unless the overlay UI is hidden.
    void setState(GameState state) override;
    // Hiding keeps the buttons hidden through every state; showing lets them follow the state again.
    void setVisible(bool visible) override;

    const gfx::Container& layer() const { return *layer_; }
    const UIButton& roomButton() const { return *room_; }
    const UIButton& shopButton() const { return *shop_; }

private:
    void showForState();

    gfx::Node& stage_;
    gfx::Fonts& fonts_;
    gfx::Container* layer_ = nullptr;
    UIButton* room_ = nullptr;
    UIButton* shop_ = nullptr;
    GameState state_ = GameState::Idle;
    bool isHidden_ = false;
};

}  // namespace velmor
