#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/game/Game.hpp"
#include "frontend/scenes/shop/ShopScene.hpp"
#include "tests/scenes/shop/CarouselFixture.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor::test {
namespace {

// The real shop inside the director, whose other parts are recording doubles, over the carousel's
// scripted store.
class ShopInTheGameTest : public CarouselFixture {
protected:
    class PartsWithTheShop final : public FakeParts {
    public:
        explicit PartsWithTheShop(ShopInTheGameTest& test) : test_(test) {}
        std::unique_ptr<ShopStage> makeShopScene() override {
            return std::make_unique<ShopScene>(test_.stage, test_.textures, test_.fonts, repoAssets(),
                                               test_.saveData, test_.random);
        }

    private:
        ShopInTheGameTest& test_;
    };

    void start(const Json& stored) {
        openSaveData(stored);
        bool ready = false;
        spawn(
            [this, &ready]() -> Task<void> {
                co_await game.init(StartOptions{false});
                ready = true;
            },
            nullptr);
        drain();
        ASSERT_TRUE(ready);
    }
    // `seconds` of frames of 100 ms.
    void run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
            clock.advance(Millis(100));
            for (auto& ticker : frameClock.tickers) ticker(6.0);
            drain();
        }
    }
    void activity(bool active) {
        transport.emit("activity-changed", active);
        drain();
    }

    ScriptedRandom random;
    FakeFrameClock frameClock;
    PartsWithTheShop parts{*this};
    Game game{frameClock, host, saveData, random, parts};
};

TEST_F(ShopInTheGameTest, APurchaseThenAWonBattleStoresTheBalanceAfterThePurchasePlusTheReward) {
    start({{"currency", 1000}, {"stamina", 80}});
    run(0.1);
    random.push(0.0);  // the greeting
    parts.sceneButtons->pressShop();
    ASSERT_EQ(game.state(), GameState::ShopScene);
    run(3);  // greeted (a letter a frame at most), the carousel opens on the power cell
    press(BUY);
    EXPECT_EQ(record().currency, 500);
    press(EXIT);
    ASSERT_EQ(game.state(), GameState::Idle);

    activity(true);
    run(9.9);
    random.push({0.1, 0.0});  // an encounter, with enemy 1
    run(0.2);
    ASSERT_EQ(game.state(), GameState::DialogueScene);
    parts.dialogue->onEnd();
    random.push({0.5, 0.0});  // no jackpot, the smallest reward: 10 coins
    parts.battle->onEnd(true);
    drain();
    EXPECT_EQ(store.writes("currency"), (std::vector<Json>{500, 510}));
    EXPECT_EQ(parts.status->changes, (std::vector<long long>{-500, 10}));
}

}  // namespace
}  // namespace velmor::test
