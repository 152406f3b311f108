#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameEndToEndTest.hpp"
#include "tests/support/DesktopTools.hpp"

namespace velmor::test {
namespace {

namespace desk = desktop;
using Json = nlohmann::json;

// The real program: [SHOP], the shopkeeper's greeting, then the carousel, where BUY stores the purchase
// in the save file at once.
class ShopEndToEndTest : public GameEndToEndTest {};

TEST_F(ShopEndToEndTest, APowerCellBoughtInTheCarouselIsInTheSaveFileAtOnce) {
    store({{"stamina", 80},
           {"currency", 1200},
           {"soundEnabled", false},
           {"purchasedItems", Json::array()},
           {"itemQuantities", {{"power_cell", 1}}}});
    startGame();
    ASSERT_FALSE(HasFatalFailure());
    click(155, 178);  // [SHOP]
    // The dark red fill of the left arrow: the greeting is over and the carousel shows.
    ASSERT_TRUE(waitForColour(43, 85, 0x330000)) << "no carousel";
    EXPECT_GT(shot().count(0xFFFF00, 40, 125, 160, 8), 40) << "an affordable price";

    click(120, 155);  // BUY
    Json data;
    EXPECT_TRUE(desk::waitUntil(
        [&] {
            data = saved();
            return data.is_object() && data.value("currency", -1) == 700 &&
                   data.value("itemQuantities", Json::object()).value("power_cell", 0) == 2;
        },
        BOUND))
        << data.dump();

    click(226, 14);
    EXPECT_EQ(game->waitForExit(BOUND), 0);
    EXPECT_EQ(saved().value("currency", -1), 700);
}

}  // namespace
}  // namespace velmor::test
