#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

// A stage like the game's: a stretched backdrop, a group of shapes, a line of text, a blurred group and a
// scene of its own (scenery, a group of streaks in a group, a frame over them), one layer each. The canvas
// that draws only what changed must always equal one that draws everything anew.
class RendererTest : public ::testing::Test {
protected:
    RendererTest()
        : textures(std::filesystem::path(VELMOR_SOURCE_DIR) / "assets"),
          backdrop(stage.add<Sprite>(textures.load("background/idle.png").whole())),
          shapes(stage.add<Container>()),
          drop(shapes.add<Graphics>()),
          ring(shapes.add<Graphics>()),
          label(stage.add<Text>(fonts, TextStyle{.color = 0xFFCC00}, "12,480")),
          glow(stage.add<Container>()),
          scene(stage.add<Container>()),
          scenery(scene.add<Sprite>(textures.load("items/radio.png").whole())),
          weather(scene.add<Container>()),
          streaks(weather.add<Container>()),
          streak(streaks.add<Graphics>()),
          windowFrame(scene.add<Graphics>()) {
        backdrop.setSize(240, 192);
        drop.moveTo(0, 0).lineTo(0, 8).stroke({1, 0xAADDFF, 0.35});
        drop.setPosition(40.5, 30.25);
        ring.circle(120, 100, 6).stroke({1, 0xFFFFFF, 0.4});
        label.setPosition(8, 6);
        glow.add<Graphics>().circle(180, 50, 12).fill({0xFF00AA, 0.6});
        glow.setBlur(6, 2);
        scenery.setPosition(30, 90);
        weather.add<Graphics>().rect(20, 100, 60, 30).fill({0x223344, 0.5});
        streak.rect(40, 95, 1, 12).fill({0xAADDFF, 0.4});
        windowFrame.rect(25, 85, 90, 60).stroke({2, 0x884422, 1});
    }

    // Renders, checks the canvas against drawing everything anew, and says whether the canvas changed.
    bool renderAndCompare() {
        const bool changed = canvas.render(stage);
        Renderer anew(240, 192);
        anew.render(stage);
        EXPECT_EQ(pixelsDiffering(canvas, anew), 0);
        return changed;
    }

    TextureCache textures;
    Fonts fonts{pixelFontFile()};
    Renderer canvas{240, 192};
    Container stage;
    Sprite& backdrop;
    Container& shapes;
    Graphics& drop;
    Graphics& ring;
    Text& label;
    Container& glow;
    Container& scene;
    Sprite& scenery;
    Container& weather;
    Container& streaks;
    Graphics& streak;
    Graphics& windowFrame;
};

TEST_F(RendererTest, NothingChangedDrawsNothingAndKeepsTheCanvas) {
    EXPECT_TRUE(renderAndCompare());
    EXPECT_FALSE(renderAndCompare());
    drop.setPosition(drop.x(), drop.y());  // the same place: no change
    label.setText("12,480");
    EXPECT_FALSE(renderAndCompare());

    // Whatever happens in and inside a hidden layer draws nothing until it is shown.
    shapes.setVisible(false);
    label.setVisible(false);
    EXPECT_TRUE(renderAndCompare());
    drop.setPosition(60, 70);
    ring.clear().circle(100, 90, 4).stroke({1, 0xFFFFFF, 0.4});
    shapes.setPosition(3, 4);
    shapes.setAlpha(0.5);
    label.setText("7");
    EXPECT_FALSE(renderAndCompare());
    shapes.setVisible(true);
    label.setVisible(true);
    EXPECT_TRUE(renderAndCompare());
}

// Every kind of change, in any layer and in any order, reaches the canvas; a frame without one draws
// nothing. Random sequences of changes over many frames, from a fixed seed.
TEST_F(RendererTest, EveryChangeInAnyLayerIsDrawn) {
    const Texture& cover = textures.load("background/cover.png");
    const Texture& idle = textures.load("background/idle.png");
    int count = 0;
    std::vector<Node*> added;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"move a shape", [&] { drop.setPosition(drop.x() + 3.5, drop.y() + 4.75); }},
        {"redraw a shape",
         [&] {
             ring.clear().circle(120, 100, 2 + count % 7).stroke({1, 0xFFFFFF, 0.4});
         }},
        {"fade a group", [&] { shapes.setAlpha(shapes.alpha() == 1 ? 0.5 : 1); }},
        {"hide a group", [&] { shapes.setVisible(!shapes.visible()); }},
        {"change the text", [&] { label.setText(std::to_string(count)); }},
        {"change the backdrop", [&] { backdrop.setFrame((count % 2 ? cover : idle).whole()); }},
        {"move the backdrop", [&] { backdrop.setPosition(0, backdrop.y() == 0 ? 3 : 0); }},
        {"hide the backdrop", [&] { backdrop.setVisible(!backdrop.visible()); }},
        {"move the blurred group", [&] { glow.setX(glow.x() == 0 ? -20 : 0); }},
        {"hide the blurred group", [&] { glow.setVisible(!glow.visible()); }},
        {"change inside the blurred group",
         [&] {
             static_cast<Graphics&>(glow.childAt(0))
                 .clear()
                 .circle(180, 50, 8 + count % 5)
                 .fill({0xFF00AA, 0.6});
         }},
        {"add a layer on top",
         [&] {
             added.push_back(&stage.add<Graphics>().rect(count % 200, 150, 20, 10).fill({0x00FF00, 1}));
         }},
        {"remove an added layer",
         [&] {
             if (added.empty()) return;
             added.back()->destroy();
             added.pop_back();
         }},
        {"bring the text to the front", [&] { label.bringToFront(); }},
        {"move a streak deep in the scene", [&] { streak.setPosition(count % 50, count % 9); }},
        {"move the scenery", [&] { scenery.setX(scenery.x() == 30 ? 34 : 30); }},
        {"recolour the scene's frame",
         [&] {
             windowFrame.clear().rect(25, 85, 90, 60).stroke({2, count % 2 ? 0x884422u : 0x228844u, 1});
         }},
        {"move the scene", [&] { scene.setX(scene.x() == 0 ? 7 : 0); }},
        {"fade the streaks' group", [&] { weather.setAlpha(weather.alpha() == 1 ? 0.5 : 1); }},
        {"hide the scenery", [&] { scenery.setVisible(!scenery.visible()); }},
        {"add a streak",
         [&] {
             added.push_back(&streaks.add<Graphics>().rect(count % 90 + 20, 100, 1, 9).fill({0xFFFFFF, 1}));
         }},
        {"add a layer in the scene under the streaks",
         [&] {
             added.push_back(&scene.add<Graphics>().rect(count % 80 + 20, 120, 5, 5).fill({0xFF0000, 0.7}));
             weather.bringToFront();
             windowFrame.bringToFront();
         }},
        {"bring the streaks over the scene's frame", [&] { weather.bringToFront(); }},
        {"bring the scene to the front", [&] { scene.bringToFront(); }},
        {"bring the backdrop to the front and back",
         [&] {
             backdrop.bringToFront();
             for (std::size_t i = 0; i + 1 < stage.childCount(); ++i) stage.childAt(0).bringToFront();
         }},
    };
    std::mt19937 random(20261215);
    EXPECT_TRUE(renderAndCompare());
    for (int frame = 0; frame < 400; ++frame) {
        const int changesNow = static_cast<int>(random() % 3);
        std::string applied;
        for (int i = 0; i < changesNow; ++i) {
            const auto& [name, change] = changes[random() % changes.size()];
            ++count;
            change();
            applied += name + "; ";
        }
        SCOPED_TRACE("frame " + std::to_string(frame) + ": " + applied);
        const bool changed = renderAndCompare();
        if (changesNow == 0) {
            EXPECT_FALSE(changed);
        }
    }
}

// Over a kept backdrop, each kind of node moved to a new place on every frame: where it drew the frame
// before is laid back from the kept layers, however far its drawing reaches out of its shape.
TEST_F(RendererTest, WhereAMovingNodeDrewIsLaidBackWhateverItIs) {
    stage.removeChildren();
    Sprite& paper = stage.add<Sprite>(textures.load("background/idle.png").whole());
    paper.setSize(240, 192);
    Container& moving = stage.add<Container>();
    Sprite& stretched = moving.add<Sprite>(textures.load("items/radio.png").whole());
    stretched.setScale(-1.5, 1.25);
    moving.add<Graphics>().poly({{0, 0}, {30, 4}, {0, 8}}, false).stroke({6, 0xFFFFFF, 1});
    moving.add<Text>(fonts, TextStyle{.family = FontFamily::Sans, .size = 13, .color = 0xFF00FF}, "Wy@");
    Container& blurred = moving.add<Container>();
    blurred.add<Graphics>().rect(0, 0, 10, 10).fill({0x00FFFF, 1});
    blurred.setBlur(4, 2);
    EXPECT_TRUE(renderAndCompare());
    std::mt19937 random(20261218);
    for (int frame = 0; frame < 60; ++frame) {
        for (std::size_t i = 0; i < moving.childCount(); ++i) {
            Node& node = moving.childAt(i);
            node.setVisible(static_cast<int>(i) == frame % 4);
            node.setPosition(static_cast<double>(random() % 2000) / 10,
                             static_cast<double>(random() % 1600) / 10);
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(renderAndCompare());
    }
}

// The top layers stay as they are while layers under them change on every frame, and now and then a layer
// below those turns to another picture and back, as the girl does: the top is drawn again only where the
// changes below reach it, by every kind of node.
TEST_F(RendererTest, ChangesUnderASteadyTopShowThroughIt) {
    scene.add<Text>(fonts, TextStyle{.size = 8, .color = 0xFF0000}, "[ROOM]").setPosition(60.5, 150);
    scene.add<Graphics>().roundRect(50, 146, 50, 16, 4).fill({0x000000, 0.6});
    Sprite& stretched = scene.add<Sprite>(textures.load("items/radio.png").whole());
    stretched.setScale(1.5, 1.25);
    stretched.setPosition(150.25, 20.5);
    scene.add<Graphics>().circle(200, 150, 12).stroke({1, 0xFFFFFF, 0.5});
    Container& haze = scene.add<Container>();
    haze.add<Graphics>().rect(130, 120, 30, 20).fill({0x00FFFF, 0.8});
    haze.setBlur(4, 2);
    EXPECT_TRUE(renderAndCompare());
    std::mt19937 random(20270105);
    for (int frame = 0; frame < 90; ++frame) {
        glow.setPosition(static_cast<double>(random() % 2400) / 10 - 180,
                         static_cast<double>(random() % 1920) / 10 - 50);
        if (frame % 6 == 0) label.setText(frame % 12 == 0 ? "7" : "12,480");
        if (frame % 17 == 0) drop.setPosition(random() % 200, random() % 160);
        if (frame % 29 == 0) streak.setX(streak.x() + 1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(renderAndCompare());
    }
}

// The girl standing in the rain turns from one picture to another and back, of other sizes and places: each
// time the snapshot with her in it is taken again over the one below it, it is made right wherever her last
// pictures were, however little else changes on the frame.
TEST_F(RendererTest, ALayerTurningBetweenPicturesIsKeptAgainWhereverItsPicturesReached) {
    stage.removeChildren();
    stage.add<Sprite>(textures.load("background/idle.png").whole()).setSize(240, 192);
    Sprite& girl = stage.add<Sprite>(textures.load("items/pc.png").whole());
    girl.setPosition(90, 80);
    Graphics& raindrop = stage.add<Graphics>();
    raindrop.rect(0, 0, 2, 80).fill({0xAADDFF, 0.5});
    stage.add<Text>(fonts, TextStyle{.size = 8, .color = 0xFF0000}, "[ROOM]").setPosition(80, 170);
    EXPECT_TRUE(renderAndCompare());
    const std::array<const Texture*, 3> pictures = {&textures.load("items/pc.png"),
                                                    &textures.load("items/doll.png"),
                                                    &textures.load("items/skateboard.png")};
    for (int frame = 1; frame < 60; ++frame) {
        raindrop.setPosition(frame * 37 % 230, 70);  // across her on most frames
        if (frame % 4 == 0) {
            girl.setFrame(pictures[frame / 4 % 3]->whole());
            girl.setX(60 + frame / 4 % 3 * 25);
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(renderAndCompare());
    }
}

// Another tree drawn into the same canvas, and a root that is moved or faded as a whole.
TEST_F(RendererTest, AnotherRootOrAWholeRootChangeIsDrawnAnew) {
    EXPECT_TRUE(renderAndCompare());
    Container other;
    other.add<Graphics>().rect(10, 10, 30, 30).fill({0xFF0000, 1});
    canvas.render(other);
    EXPECT_EQ(rgbAt(canvas, 20, 20), 0xFF0000u);
    EXPECT_TRUE(renderAndCompare());

    stage.setPosition(5, 7);
    EXPECT_TRUE(renderAndCompare());
    stage.setAlpha(0.5);
    EXPECT_TRUE(renderAndCompare());
    stage.setAlpha(1);
    stage.setPosition(0, 0);
    EXPECT_TRUE(renderAndCompare());
    drop.setY(90);
    EXPECT_TRUE(renderAndCompare());
}

// A backdrop of two opaque pictures, one above the other as the street's two copies, and a faint shape over
// them. Where the backdrop covers the canvas it is not cleared first: a red frame drawn before shows any
// pixel that the backdrop is wrongly taken to cover.
struct BackdropStage {
    static constexpr Rect TOP_HALF{0, 0, 240, 100};
    static constexpr Rect BOTTOM_HALF{0, 100, 240, 100};

    BackdropStage()
        : picture(Texture::fromSurface(opaquePicture())),
          seeThrough(Texture::fromSurface(everyBlendPicture(240, 100))),
          backdrop(stage.add<Container>()),
          upper(backdrop.add<Sprite>(picture.frame(TOP_HALF))),
          lower(backdrop.add<Sprite>(picture.frame(TOP_HALF))),
          shape(stage.add<Graphics>()) {
        red.add<Graphics>().rect(0, 0, 240, 192).fill({0xFF0000, 1});
        shape.circle(120, 96, 30).fill({0x3366FF, 0.4});
        placeBackdrop(-8);
    }

    static CairoSurface opaquePicture() {
        CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 200));
        auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
        const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 240; ++x)
                pixels[y * stride + x] = 0xFF000000u | (x % 200) << 8 | (y * 5 % 200 + 40);
        }
        cairo_surface_mark_dirty(surface.get());
        return surface;
    }

    void placeBackdrop(double top, double gap = 0) {
        upper.setY(top);
        lower.setY(top + 100 + gap);
    }

    // The stage drawn now: how many of its pixels differ from the stage drawn on black.
    int pixelsUnlikeOnBlack() {
        canvas.render(stage);
        Renderer onBlack(240, 192);
        onBlack.render(stage);
        return pixelsDiffering(canvas, onBlack);
    }
    int pixelsUnlikeOnBlackAfterRed() {
        canvas.render(red);
        return pixelsUnlikeOnBlack();
    }

    Texture picture;
    Texture seeThrough;
    Renderer canvas{240, 192};
    Container red;
    Container stage;
    Container& backdrop;
    Sprite& upper;
    Sprite& lower;
    Graphics& shape;
};

// The two pictures meet between rows, where each draws the rows Cairo gives it: together they cover the
// canvas, and a row left to neither would stay red.
TEST(BackdropCoverTest, PicturesMeetingAnywhereBetweenRowsLeaveNothingOfTheFrameBefore) {
    BackdropStage covered;
    for (double fraction : {0.0, 0.25, 0.5, 0.5 + 1.0 / 512, 0.75, 127.0 / 128}) {
        covered.placeBackdrop(-8 + fraction);
        EXPECT_EQ(covered.pixelsUnlikeOnBlackAfterRed(), 0) << "backdrop at " << -8 + fraction;
    }
}

// Whatever leaves a pixel of the canvas without an opaque picture over it, the canvas is cleared.
TEST(BackdropCoverTest, ABackdropThatDoesNotCoverTheCanvasIsDrawnOnBlack) {
    const std::vector<std::pair<const char*, std::function<void(BackdropStage&)>>> uncovering = {
        {"a row between the pictures", [](BackdropStage& s) { s.placeBackdrop(-8.5, 1); }},
        {"the lower picture hidden", [](BackdropStage& s) { s.lower.setVisible(false); }},
        {"the lower picture faded", [](BackdropStage& s) { s.lower.setAlpha(0.99); }},
        {"the backdrop faded", [](BackdropStage& s) { s.backdrop.setAlpha(0.5); }},
        {"the backdrop blurred", [](BackdropStage& s) { s.backdrop.setBlur(2, 1); }},
        {"a picture with alpha", [](BackdropStage& s) { s.lower.setFrame(s.seeThrough.whole()); }},
        {"a picture narrower than the canvas", [](BackdropStage& s) { s.lower.setScale(0.999, 1); }},
    };
    for (const auto& [what, uncover] : uncovering) {
        BackdropStage stage;
        uncover(stage);
        EXPECT_EQ(stage.pixelsUnlikeOnBlackAfterRed(), 0) << what;
    }
}

// The bottom layers kept from a frame drawn without clearing hold that frame's pixels wherever they leave
// the canvas as it was. Here the upper picture is kept alone while the lower one changes; once the lower
// one goes, its old pixels must not come back with the kept layer.
TEST(BackdropCoverTest, KeptLayersDrawnOverAnEarlierFrameDoNotOutliveTheCover) {
    BackdropStage stage;
    EXPECT_EQ(stage.pixelsUnlikeOnBlackAfterRed(), 0);
    stage.lower.setFrame(stage.picture.frame(BackdropStage::BOTTOM_HALF));
    EXPECT_EQ(stage.pixelsUnlikeOnBlack(), 0);
    stage.lower.setFrame(stage.picture.frame(BackdropStage::TOP_HALF));
    EXPECT_EQ(stage.pixelsUnlikeOnBlack(), 0);
    stage.lower.setVisible(false);
    EXPECT_EQ(stage.pixelsUnlikeOnBlack(), 0);
}

}  // namespace
}  // namespace velmor::gfx::test
