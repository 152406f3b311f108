#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"
#include "frontend/scenes/shop/ShopCarousel.hpp"
#include "frontend/scenes/shop/ShopGreeting.hpp"
#include "frontend/scenes/shop/ShopTill.hpp"

namespace velmor {

class SaveDataManager;

enum class ShopState { Idle, Greeting, Carousel };

// The shop: each visit opens with the shopkeeper's greeting typed into a dialogue box, then a carousel
// of the catalog where coins buy items, stored at once.
//
//   ShopScene shop(app.stage(), app.textures(), app.fonts(), saveDataManager, random);
//   shop.setSoundManager(soundManager);   // optional: without it the greeting types silently
//   co_await shop.init();                 // appends the greeting box's layer, then the shop's
//   shop.setUIStatus(status);             // counts purchases down on the status overlay
//
// The greeting box is a layer of its own, so the director can raise it above the overlay UI.
class ShopScene final : public ShopStage {
public:
    static constexpr std::array<std::string_view, 5> GREETINGS = {
        "Welcome!", "Take a look...", "Good stuff here!", "Need anything?", "Best prices!"};

    // `assets` holds the key click of the greeting.
    ShopScene(gfx::Node& stage, gfx::TextureCache& textures, gfx::Fonts& fonts, std::filesystem::path assets,
              SaveDataManager& saveDataManager, Random& random);
    ~ShopScene() override;

    void setSoundManager(SoundSystem& soundManager);

    // Fails with the first picture that cannot be read.
    Task<void> init() override;
    void setUIStatus(StatusDisplay& status) override { till_.setUIStatus(status); }
    void enter(Callback onExit) override;
    void exit() override;
    void update(double deltaTime) override;
    void bringDialogueToFront() override;
    void setExitButtonVisible(bool visible) override { carousel_->setExitButtonVisible(visible); }

    bool isActive() const { return active_; }
    ShopState shopState() const { return shopState_; }
    const gfx::Container& layer() const { return *layer_; }
    const ShopGreeting& greeting() const { return *greeting_; }
    const ShopCarousel& carousel() const { return *carousel_; }

private:
    void startDialogue();
    void showCarousel();
    void purchaseItem();

    gfx::Node& stage_;
    gfx::TextureCache& textures_;
    gfx::Fonts& fonts_;
    std::filesystem::path assets_;
    SaveDataManager& saveDataManager_;
    Random& random_;
    SoundSystem* soundManager_ = nullptr;
    ShopTill till_;

    bool active_ = false;
    ShopState shopState_ = ShopState::Idle;
    Callback onExit_;

    gfx::Container* layer_ = nullptr;
    std::unique_ptr<ShopGreeting> greeting_;
    std::unique_ptr<ShopCarousel> carousel_;
};

}  // namespace velmor
