/*
 * Shows two scene buttons depending on two separate facts, the game state and whether the buttons
 * are hidden. setState and setVisible each store one fact and leave the decision to showForState,
 * so they can be called in either order, but only after init has made the layer.
 */
#include "frontend/ui/UISceneButtons.hpp"

#include <utility>

#include "bridge/Canvas.hpp"

namespace velmor {
namespace {

constexpr double CENTRE_X = 120;
constexpr double SPREAD = 35;
constexpr double BUTTON_Y = bridge::CANVAS_HEIGHT - 14;

bool onTheStreet(GameState state) {
    return state == GameState::Active || state == GameState::Idle || state == GameState::IdleScene;
}

}  // namespace

UISceneButtons::UISceneButtons(gfx::Node& stage, gfx::Fonts& fonts) : stage_(stage), fonts_(fonts) {}

void UISceneButtons::init(Callback onRoomClick, Callback onShopClick) {
    layer_ = &stage_.add<gfx::Container>();
    room_ = &layer_->add<UIButton>(
        fonts_, UIButton::Config{"[ROOM]", CENTRE_X - SPREAD, BUTTON_Y, std::move(onRoomClick)});
    shop_ = &layer_->add<UIButton>(
        fonts_, UIButton::Config{"[SHOP]", CENTRE_X + SPREAD, BUTTON_Y, std::move(onShopClick)});
    // Applies the initial values, Idle and not hidden, so the buttons show from the start.
    showForState();
}

void UISceneButtons::setState(GameState state) {
    state_ = state;
    showForState();
}

void UISceneButtons::setVisible(bool visible) {
    isHidden_ = !visible;
    showForState();
}

void UISceneButtons::showForState() {
    // Both must allow it: setVisible(true) during ShopScene still leaves the buttons hidden.
    layer_->setVisible(!isHidden_ && onTheStreet(state_));
}

}  // namespace velmor
