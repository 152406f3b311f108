/*
 * Runs a shop visit as a small state machine: enter goes to Greeting, the finished greeting leads
 * to Carousel, and exit returns to Idle from either. init has to finish before enter, exit or
 * update in an active visit, because it creates the layer, greeting and carousel they use.
 * Purchases go from the carousel's BUY button through the till and back to a carousel refresh.
 */
#include "frontend/scenes/shop/ShopScene.hpp"

#include "bridge/Canvas.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Sprite.hpp"

namespace velmor {
namespace {}  // namespace

ShopScene::ShopScene(gfx::Node& stage, gfx::TextureCache& textures, gfx::Fonts& fonts,
                     std::filesystem::path assets, SaveDataManager& saveDataManager, Random& random)
    : stage_(stage),
      textures_(textures),
      fonts_(fonts),
      assets_(std::move(assets)),
      saveDataManager_(saveDataManager),
      random_(random),
      till_(saveDataManager) {}

ShopScene::~ShopScene() = default;

void ShopScene::setSoundManager(SoundSystem& soundManager) {
    soundManager_ = &soundManager;
}

Task<void> ShopScene::init() {
    // The greeting receives the sound manager pointer as it is now, so one set after init does not
    // reach it.
    const gfx::Texture& background = textures_.load("shop/background.png");
    greeting_ = std::make_unique<ShopGreeting>(stage_, fonts_, textures_.load("shop/face.png").whole(),
                                               soundManager_, assets_);
    layer_ = &stage_.add<gfx::Container>();
    layer_->setVisible(false);
    // The 193-row picture is squeezed onto the 192-row canvas.
    layer_->add<gfx::Sprite>(background.whole()).setSize(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT);
    // The exit handler reads onExit_ at the moment of the press, so each enter can supply another
    // callback without rebuilding the carousel.
    carousel_ = std::make_unique<ShopCarousel>(
        *layer_, textures_, fonts_, saveDataManager_.getData(), [this] { purchaseItem(); },
        [this] {
            if (onExit_) onExit_();
        });
    co_return;
}

void ShopScene::enter(Callback onExit) {
    onExit_ = std::move(onExit);
    active_ = true;
    layer_->setVisible(true);
    // The shop layer is raised first because startDialogue then raises the greeting box; the other
    // way round, the shop would cover it.
    layer_->bringToFront();
    startDialogue();
}

void ShopScene::exit() {
    active_ = false;
    shopState_ = ShopState::Idle;
    layer_->setVisible(false);
    greeting_->hide();
    carousel_->hide();
}

void ShopScene::update(double deltaTime) {
    if (!active_ || shopState_ != ShopState::Greeting) return;
    // deltaTime counts sixtieths of a second, so 3 becomes 50 ms.
    if (greeting_->update(deltaTime * 1000 / 60)) showCarousel();
}

void ShopScene::bringDialogueToFront() {
    greeting_->bringToFront();
}

void ShopScene::startDialogue() {
    shopState_ = ShopState::Greeting;
    carousel_->hide();
    greeting_->start(GREETINGS[random_.pick(static_cast<int>(GREETINGS.size()))]);
}

void ShopScene::showCarousel() {
    shopState_ = ShopState::Carousel;
    greeting_->hide();
    carousel_->open();
}

void ShopScene::purchaseItem() {
    ShopCarousel& carousel = *carousel_;
    till_.sell(carousel.currentItem(), [&carousel] { carousel.refresh(); });
}

}  // namespace velmor
