#pragma once

#include "frontend/audio/SoundManager.hpp"
#include "frontend/scenes/shop/ShopScene.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/scenes/shop/CarouselFixture.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor::test {

// The whole shop over the carousel's fixture, with a recording audio engine behind its sound manager.
class ShopFixture : public CarouselFixture {
protected:
    void start(const Json& stored = Json::object()) {
        openSaveData(stored);
        bool ready = false;
        spawn(
            [&]() -> Task<void> {
                co_await sound.init(true, 0.5);
                shop.setSoundManager(sound);
                co_await shop.init();
                ready = true;
            },
            nullptr);
        drain();
        ASSERT_TRUE(ready);
        shop.setUIStatus(status);
    }
    // `count` frames of `milliseconds` each.
    void frames(int count, double milliseconds) {
        for (int frame = 0; frame < count; ++frame) shop.update(milliseconds * 60 / 1000);
    }
    // Enters with the greeting picked by `draw` and lets it play out to the carousel.
    void enterToCarousel(double draw = 0.0) {
        random.push(draw);
        shop.enter([this] { ++exits; });
        frames(80, 50);
        ASSERT_EQ(shop.shopState(), ShopState::Carousel);
    }

    ScriptedRandom random;
    RecordingAudioEngine audio;
    SoundManager sound{audio, repoAssets()};
    ShopScene shop{stage, textures, fonts, repoAssets(), saveData, random};
};

}  // namespace velmor::test
