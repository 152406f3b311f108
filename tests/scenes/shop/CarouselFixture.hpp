#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/PointerRouter.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "frontend/runtime/HostBridge.hpp"
#include "frontend/scenes/shop/ShopCarousel.hpp"
#include "frontend/scenes/shop/ShopTill.hpp"
#include "tests/game/GameDoubles.hpp"
#include "tests/support/ScriptedStore.hpp"

namespace velmor::test {

inline std::filesystem::path repoAssets() {
    return std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";
}

// The carousel over the repository's pictures with the till behind its BUY, the save data over a
// scripted store that holds what a test gives it and records every write, and a recording status overlay.
class CarouselFixture : public ::testing::Test {
protected:
    // Opens the save data over a store holding `stored`, then builds and opens the carousel.
    void start(const Json& stored = Json::object()) {
        openSaveData(stored);
        till.setUIStatus(status);
        carousel = std::make_unique<ShopCarousel>(
            stage, textures, fonts, saveData.getData(),
            [this] { till.sell(carousel->currentItem(), [this] { carousel->refresh(); }); },
            [this] { ++exits; });
        carousel->open();
    }
    void openSaveData(const Json& stored) {
        store.values = stored;
        spawn([this]() -> Task<void> { co_await saveData.init(); }, nullptr);
        drain();
    }
    void drain() {
        for (int turn = 0; turn < 10; ++turn) loop.runReady();
    }
    gfx::PressResult press(gfx::Point point) {
        const gfx::PressResult result = pointer.press(point, true);
        drain();
        return result;
    }
    SaveData& record() { return saveData.getData(); }

    static constexpr gfx::Point LEFT_ARROW = {50, 77};
    static constexpr gfx::Point RIGHT_ARROW = {190, 77};
    static constexpr gfx::Point BUY = {120, 155};
    static constexpr gfx::Point EXIT = {33, 39};

    ManualClock clock;
    FrontendLoop loop{clock};
    ScriptedTransport transport{loop};
    ScriptedStore store{transport};
    HostBridge host{transport};
    SaveDataManager saveData{host};
    gfx::TextureCache textures{repoAssets()};
    gfx::Fonts fonts{repoAssets() / "fonts" / "PressStart2P.woff2"};
    gfx::Container stage;
    gfx::PointerRouter pointer{stage};
    CallLog log;
    FakeStatus status{log};
    ShopTill till{saveData};
    std::unique_ptr<ShopCarousel> carousel;
    int exits = 0;
};

}  // namespace velmor::test
