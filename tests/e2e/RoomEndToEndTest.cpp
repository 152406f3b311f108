#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameEndToEndTest.hpp"
#include "tests/support/DesktopTools.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class RoomEndToEndTest : public GameEndToEndTest {
protected:
    int limePixels() const { return shot().count(LIME, 13, 34, 44, 10); }
};

// Over a save file whose battery is empty and that holds two power cells, the game opens in the room.
TEST_F(RoomEndToEndTest, APowerCellChargesTheStoredBatteryAndTheExitReturnsToTheStreet) {
    store({{"stamina", 0.5},
           {"soundEnabled", false},
           {"purchasedItems", Json::array()},
           {"itemQuantities", {{"power_cell", 2}}}});
    startGame();
    ASSERT_TRUE(waitForRoom()) << "the room did not open";

    // Leaving on an empty battery is refused.
    click(33, 39);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(limePixels(), 20);

    click(77, 122);  // a power cell
    Json data;
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            data = saved();
            return data.is_object() &&
                   data.value("itemQuantities", Json::object()).value("power_cell", 0) == 1;
        },
        BOUND))
        << data.dump();
    EXPECT_GE(data.at("stamina").get<double>(), 20.5);
    EXPECT_LT(data.at("stamina").get<double>(), 22);

    click(33, 39);
    EXPECT_TRUE(desktop::waitUntil([this] { return limePixels() == 0; }, BOUND)) << "still in the room";
    EXPECT_GE(saved().at("stamina").get<double>(), 20.5);
}

}  // namespace
}  // namespace velmor::test
