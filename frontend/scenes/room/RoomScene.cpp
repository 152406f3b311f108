#include "frontend/scenes/room/RoomScene.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"

namespace velmor {

namespace {

constexpr const char* POWER_CELL_ID = "power_cell";
constexpr const char* RADIO_ID = "radio";
constexpr const char* PC_ID = "pc";
// 6.6 MB of pixels, kept only while the room is shown.
constexpr const char* STRIP = "room/main.png";
// The rain behind the window: longer and faster streaks than on the street.
constexpr RainStreaks::Look RAIN{30, 8, 14, 300, 450, {1, 0xAADDFF, 0.4}};

// The save data keeps the value in memory whether or not the store takes it, so the use goes on.
Task<void> writeKeepingOn(Task<void> write) {
    try {
        co_await std::move(write);
    } catch (...) {
        logFailure("save failed", std::current_exception());
    }
}

}  // namespace

RoomScene::RoomScene(gfx::Node& stage, gfx::TextureCache& textures, gfx::Fonts& fonts,
                     std::filesystem::path assets, Random& random)
    : stage_(stage),
      textures_(textures),
      fonts_(fonts),
      random_(random),
      coinSound_(assets / "sound" / "get_coins.mp3"),
      rainSound_(assets),
      radio_(assets, random) {}

void RoomScene::setSoundManager(SoundManager& soundManager) {
    soundManager_ = &soundManager;
    rainSound_.setSoundManager(soundManager);
    radio_.setSoundManager(soundManager);
}

Task<void> RoomScene::init() {
    const gfx::Texture& background = textures_.load("room/background.png");
    const gfx::Texture& strip = textures_.load(STRIP);
    picture_.emplace(strip, FRAME_COUNT, gfx::Point{FRAME_WIDTH, FRAME_HEIGHT});

    auto layer = std::make_unique<gfx::Container>();
    container_ = layer.get();
    container_->setVisible(false);
    // The 193-row scenery is squeezed onto the canvas.
    container_->add<gfx::Sprite>(background.whole()).setSize(FRAME_WIDTH, FRAME_HEIGHT);
    picture_->addWalls(container_->add<gfx::Container>());
    rain_.emplace(container_->add<gfx::Container>(), random_, RAIN);
    picture_->addWindow(container_->add<gfx::Container>());
    items_.emplace(*container_, textures_);
    exitButton_.emplace(*container_, fonts_);
    exitButton_->setPosition(EXIT_X, EXIT_Y);
    exitButton_->onPress([this] {
        if (onExit_) onExit_();
    });
    rainSound_.init();
    stage_.addChild(std::move(layer));
    textures_.release(STRIP);
    co_return;
}

void RoomScene::enter(Callback onExit) {
    onExit_ = std::move(onExit);
    active_ = true;
    // Only what the room's picture lets through of the rain is drawn; without the picture, all of it.
    gfx::Rect rainShows = picture_->window();
    try {
        textures_.load(STRIP);
    } catch (const gfx::PictureError&) {
        logFailure("room animation", std::current_exception());  // the room is shown without it
        rainShows = {0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    }
    rain_->drawOnlyIn(rainShows);
    container_->setVisible(true);
    currentFrame_ = 0;
    frameTimer_ = 0;
    picture_->show(0);
    container_->bringToFront();
    items_->rebuild(saveDataManager_->getData(), [this](const ItemDef& item) { useItem(item); });
    rainSound_.start();
}

void RoomScene::exit() {
    active_ = false;
    container_->setVisible(false);
    textures_.release(STRIP);
    rainSound_.stop();
    radio_.stop();
}

void RoomScene::update(double deltaTime) {
    if (!active_) return;
    rain_->update(deltaTime / 60);
    frameTimer_ += deltaTime * 1000 / 60;
    if (frameTimer_ >= FRAME_DURATION) {
        frameTimer_ -= FRAME_DURATION;
        currentFrame_ = (currentFrame_ + 1) % FRAME_COUNT;
        picture_->show(currentFrame_);
    }
}

void RoomScene::updateVolume() {
    rainSound_.updateVolume();
    radio_.updateVolume();
}

void RoomScene::setExitButtonVisible(bool visible) {
    exitButton_->setVisible(visible);
}

void RoomScene::useItem(const ItemDef& item) {
    if (item.id == POWER_CELL_ID) {
        // One use runs to its end before the next is taken: one cell never gives twice.
        if (!usingPowerCell_) spawn(usePowerCell(item), logFailureAs("power cell failed"));
    } else if (item.id == RADIO_ID) {
        radio_.press();
    } else if (item.id == PC_ID) {
        if (onTetrisStart_) onTetrisStart_();
    }
}

Task<void> RoomScene::usePowerCell(const ItemDef& powerCell) {
    SaveDataManager& saveData = *saveDataManager_;
    const std::string id(powerCell.id);
    if (saveData.getItemQuantity(id) <= 0) co_return;
    usingPowerCell_ = true;
    // The record's level is the live one, with every bit charged so far.
    const double level = std::min(100.0, saveData.getData().stamina + POWER_CELL_CHARGE);
    Task<void> stored = saveData.setStamina(level);
    if (onStaminaChange_) onStaminaChange_(level);
    if (uiStatus_ != nullptr) uiStatus_->setBattery(static_cast<int>(std::floor(level)));
    co_await writeKeepingOn(std::move(stored));
    co_await writeKeepingOn(saveData.addItemQuantity(id, -1));
    if (soundManager_ != nullptr) soundManager_->playSound(coinSound_);
    if (saveData.getItemQuantity(id) <= 0) items_->remove(powerCell);
    usingPowerCell_ = false;
}

}  // namespace velmor
