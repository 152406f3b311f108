#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/PointerRouter.hpp"
#include "frontend/gfx/Text.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

class PointerRouterTest : public ::testing::Test {
protected:
    PointerRouterTest() {
        pressable(stage.add<Graphics>().rect(10, 10, 30, 20).fill({0x330000, 1}), "filled");
        // Not pressable, drawn over "filled": presses pass through it.
        stage.add<Graphics>().rect(10, 10, 10, 10).fill({0xFFFFFF, 1});
        pressable(stage.add<Graphics>().rect(60, 10, 30, 20).stroke({2, 0xFF0000, 1}), "outline");
        pressable(stage.add<Text>(fonts, TextStyle{}, "START"), "text").setPosition(110, 10);

        auto& icon = pressable(stage.add<Container>(), "hit rectangle");
        icon.setPosition(10, 60);
        icon.setHitRect({-4, -4, 24, 24});
        icon.add<Graphics>().rect(0, 0, 14, 2).fill({0xFF0000, 1});

        auto& hidden = stage.add<Container>();
        pressable(hidden.add<Graphics>().rect(60, 60, 20, 20).fill({0xFFFFFF, 1}), "hidden child");
        hidden.setVisible(false);

        pressable(stage.add<Graphics>().rect(110, 60, 30, 30).fill({0x0000FF, 1}), "lower");
        pressable(stage.add<Graphics>().rect(120, 70, 30, 30).fill({0x00FF00, 1}), "upper");

        stage.add<Graphics>().rect(160, 60, 30, 30).fill({0x000000, 0.95}).setPressable(true);

        // A button: an invisible background and a label, pressable as a whole.
        auto& button = pressable(stage.add<Container>(), "button");
        button.setPosition(170, 10);
        button.add<Graphics>().roundRect(0, 0, 50, 18, 4).fill({0x000000, 0});
        button.add<Text>(fonts, TextStyle{}, "< EXIT").setPosition(6, 5);
    }

    Node& pressable(Node& node, std::string name) {
        node.onPress([this, name](const PointerPress&) { pressed.push_back(name); });
        return node;
    }

    Fonts fonts{pixelFontFile()};
    Container stage;
    PointerRouter router{stage};
    std::vector<std::string> pressed;
};

TEST_F(PointerRouterTest, APressGoesToTheTopmostVisiblePressableNodeUnderIt) {
    struct Case {
        Point at;
        bool primaryAlone;
        PressResult result;
        std::string target;  // empty: no handler ran
    };
    const Case cases[] = {
        {{30, 25}, true, PressResult::Taken, "filled"},
        {{12, 12}, true, PressResult::Taken, "filled"},  // through the unpressable square on top
        {{60, 20}, true, PressResult::Taken, "outline"},
        {{89, 12}, true, PressResult::Taken, "outline"},
        {{75, 20}, true, PressResult::DragWanted, ""},  // inside the outline, off its band
        {{112, 12}, true, PressResult::Taken, "text"},
        {{149, 17}, true, PressResult::Taken, "text"},
        {{151, 12}, true, PressResult::DragWanted, ""},
        {{7, 57}, true, PressResult::Taken, "hit rectangle"},  // off the bars, inside the rectangle
        {{31, 70}, true, PressResult::DragWanted, ""},
        {{70, 70}, true, PressResult::DragWanted, ""},  // the hidden parent's child
        {{125, 75}, true, PressResult::Taken, "upper"},
        {{112, 62}, true, PressResult::Taken, "lower"},
        {{170, 70}, true, PressResult::Taken, ""},        // pressable without a handler swallows the press
        {{215, 25}, true, PressResult::Taken, "button"},  // its background is invisible but filled
        {{230, 15}, true, PressResult::DragWanted, ""},
        {{200, 180}, true, PressResult::DragWanted, ""},  // empty canvas
        {{30, 25}, false, PressResult::Ignored, ""},      // any other button never presses nor drags
        {{200, 180}, false, PressResult::Ignored, ""},
    };
    for (const Case& c : cases) {
        pressed.clear();
        EXPECT_EQ(router.press(c.at, c.primaryAlone), c.result) << c.at.x << "," << c.at.y;
        EXPECT_EQ(pressed, c.target.empty() ? std::vector<std::string>{} : std::vector{c.target})
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(PointerRouterTest, TheHandlerLearnsWhereThePressLandedInTheNodesOwnSpace) {
    Container root;
    auto& track = root.add<Container>();
    track.setPosition(20, 25);
    auto& slider = track.add<Graphics>();
    slider.rect(130, 4, 60, 8).fill({0x222222, 1});
    std::optional<PointerPress> got;
    slider.onPress([&](const PointerPress& press) { got = press; });
    PointerRouter local(root);

    local.press({180, 33}, true);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->canvas.x, 180);
    EXPECT_EQ(got->local.x, 160);
    EXPECT_EQ(got->local.y, 8);
}

TEST_F(PointerRouterTest, HoverEntersAndLeavesAndSetsTheCursor) {
    auto& button = stage.add<Graphics>();
    button.rect(100, 150, 40, 20).fill({0x000000, 0.6});
    std::vector<std::string> events;
    button.onPress([](const PointerPress&) {});
    button.onPointerEnter([&] { events.push_back("enter"); });
    button.onPointerLeave([&] { events.push_back("leave"); });

    router.move({120, 160});
    EXPECT_EQ(router.cursor(), Cursor::Hand);
    router.move({121, 161});
    router.move({5, 185});
    EXPECT_EQ(router.cursor(), Cursor::Default);
    router.move({120, 160});
    button.setVisible(false);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

// The pointer stays still while what lies under it changes in ways that draw nothing new.
TEST_F(PointerRouterTest, ARefreshSeesPressAreasChangeUnderAStillPointer) {
    auto& button = stage.add<Graphics>();
    button.rect(100, 150, 40, 20).fill({0x000000, 0.6});
    button.onPress([](const PointerPress&) {});
    router.move({120, 160});
    ASSERT_EQ(router.cursor(), Cursor::Hand);

    button.setPressable(false);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    button.setPressable(true);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
    button.setHitRect({0, 0, 10, 10});
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    button.setPosition(115, 155);  // the hit rectangle moves under the pointer
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
}

// A refresh looks only at the layers that held something pressable; anything pressable arriving in another
// layer, and the whole stage moving, are still seen.
TEST_F(PointerRouterTest, ARefreshSeesPressableThingsArriveOrMoveInAnyLayer) {
    auto& rain = stage.add<Graphics>();
    rain.rect(0, 0, 240, 192).fill({0xAADDFF, 0.4});
    auto& buttons = stage.add<Container>();
    auto& button = buttons.add<Graphics>();
    button.rect(0, 0, 40, 20).fill({0x000000, 0.6});
    button.onPress([](const PointerPress&) {});
    router.move({120, 160});
    ASSERT_EQ(router.cursor(), Cursor::Default);

    button.setPosition(100, 150);  // the pressable layer's drawing changes
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
    // New shapes under the still pointer, its own and a child's, while the rain changes too.
    button.clear().rect(0, 0, 10, 10).fill({0x000000, 0.6});
    rain.setAlpha(0.5);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    auto& inside = button.add<Graphics>();
    inside.rect(0, 0, 40, 20).fill({0x000000, 0.6});
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
    inside.clear();
    rain.setAlpha(0.4);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    button.clear().rect(0, 0, 40, 20).fill({0x000000, 0.6});
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);

    auto moved = buttons.removeChild(button);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    rain.addChild(std::move(moved));  // into a layer that never held anything pressable
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);

    stage.setPosition(0, 50);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Default);
}

// Layers that go away shift the ones above them down, with no new pressable thing anywhere; a layer seen
// without anything pressable may become pressable later.
TEST_F(PointerRouterTest, ARefreshFollowsLayersThatShiftDownOrBecomePressable) {
    auto& rain = stage.add<Graphics>();
    rain.rect(0, 0, 240, 192).fill({0xAADDFF, 0.4});
    auto& button = stage.add<Graphics>();
    button.rect(0, 0, 40, 20).fill({0x000000, 0.6});
    button.onPress([](const PointerPress&) {});
    router.move({120, 160});
    ASSERT_EQ(router.cursor(), Cursor::Default);

    rain.destroy();
    router.refresh();
    button.setPosition(100, 150);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);

    button.setPosition(0, 0);
    auto& sign = stage.add<Graphics>();
    sign.rect(0, 0, 30, 30).fill({0x00FF00, 1});
    router.refresh();
    sign.onPress([](const PointerPress&) {});
    router.refresh();
    ASSERT_EQ(router.cursor(), Cursor::Default);
    sign.setPosition(110, 150);
    router.refresh();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
}

// Inside a layer that holds something pressable, as the room holds its items beside the rain behind its
// window: a refresh still sees what changes at any depth around the pressable things.
TEST_F(PointerRouterTest, ARefreshSeesChangesAtAnyDepthOfALayerWithRainOfItsOwn) {
    auto& room = stage.add<Container>();
    auto& rain = room.add<Container>().add<Graphics>();
    rain.rect(0, 0, 240, 192).fill({0xAADDFF, 0.4});
    auto& shelf = room.add<Container>();
    auto& doll = shelf.add<Graphics>();
    doll.rect(0, 0, 40, 20).fill({0x000000, 0.6});
    auto& lamp = room.add<Container>().add<Graphics>();
    lamp.rect(100, 150, 40, 20).fill({0xFFCC00, 1});
    std::vector<std::string> entered;
    doll.onPress([](const PointerPress&) {});
    doll.onPointerEnter([&] { entered.push_back("doll"); });
    router.move({120, 160});
    ASSERT_EQ(router.cursor(), Cursor::Default);

    const auto refreshWhileItRains = [&] {
        rain.setAlpha(rain.alpha() == 0.5 ? 0.4 : 0.5);
        router.refresh();
    };
    doll.setPosition(100, 150);
    refreshWhileItRains();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
    shelf.setPosition(0, 30);  // a parent's placement
    refreshWhileItRains();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    shelf.setPosition(0, 0);
    refreshWhileItRains();
    EXPECT_EQ(router.cursor(), Cursor::Hand);
    shelf.setVisible(false);
    refreshWhileItRains();
    EXPECT_EQ(router.cursor(), Cursor::Default);
    shelf.setVisible(true);
    refreshWhileItRains();
    EXPECT_EQ(router.cursor(), Cursor::Hand);

    // The lamp over the doll becomes pressable: it takes the hover, until the doll's shelf comes to the
    // front.
    lamp.onPress([](const PointerPress&) {});
    lamp.onPointerEnter([&] { entered.push_back("lamp"); });
    refreshWhileItRains();
    shelf.bringToFront();
    refreshWhileItRains();
    EXPECT_EQ(entered, (std::vector<std::string>{"doll", "doll", "doll", "lamp", "doll"}));
}

TEST_F(PointerRouterTest, ANodeMayDestroyItselfWhenPressedOrWhileHovered) {
    auto& panel = stage.add<Graphics>();
    panel.rect(0, 100, 240, 92).fill({0x000000, 0.85});
    panel.onPress([&](const PointerPress&) { panel.destroy(); });

    router.move({50, 150});
    EXPECT_EQ(router.press({50, 150}, true), PressResult::Taken);
    EXPECT_EQ(router.cursor(), Cursor::Default);
    EXPECT_EQ(router.press({50, 150}, true), PressResult::DragWanted);

    auto& hovered = stage.add<Graphics>();
    hovered.rect(0, 100, 240, 92).fill({0x000000, 1});
    hovered.onPress([](const PointerPress&) {});
    router.move({50, 150});
    hovered.destroy();
    router.move({51, 151});
    EXPECT_EQ(router.cursor(), Cursor::Default);
}

}  // namespace
}  // namespace velmor::gfx::test
