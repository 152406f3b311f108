/*
 * Loads numbered enemies from sheets written by each test and checks what appears on a small
 * canvas. One pixel at (120, 90) is turned back into a frame number, so an enemy has to be moved
 * there before its frame can be read. All enemies in a test share one texture cache, which
 * outlives them.
 */
#include <gtest/gtest.h>

#include "frontend/sprites/Enemy.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "tests/sprites/SheetFixture.hpp"

namespace velmor {
namespace {

using gfx::test::rgbAt;

class EnemyTest : public ::testing::Test {
protected:
    // The frame drawn at the enemy's centre, -1 when nothing is drawn there.
    int frameOnCanvas() {
        canvas.render(stage);
        return test::frameOfColour(rgbAt(canvas, 120, 90));
    }

    test::SheetFolder folder;
    gfx::TextureCache textures{folder.assets()};
    gfx::Container stage;
    gfx::Renderer canvas{240, 192};
};

TEST_F(EnemyTest, InitAddsTheEnemyHiddenOnTopAndDestroyLetsGoOfItButNotOfThePicture) {
    // 4224 pixels at 192 per frame give the 22 frames expected below.
    folder.writePicture("enemy1", 4224);
    folder.writeMetadata("enemy1", R"({"tags": [{"name": "idle", "from": 1, "to": 4}], "fps": 6})");
    stage.add<gfx::Container>();
    Enemy enemy(stage, textures, folder.assets());
    test::runAtOnce(enemy.init(1));

    EXPECT_EQ(&stage.childAt(1), &enemy.sprite());
    EXPECT_FALSE(enemy.sprite().visible());
    EXPECT_EQ(enemy.textures().size(), 22u);
    enemy.setPosition(120, 90);
    // The enemy already sits on the probed pixel, so -1 here means hidden and not merely
    // elsewhere.
    EXPECT_EQ(frameOnCanvas(), -1);
    enemy.show();
    EXPECT_EQ(frameOnCanvas(), 0);
    EXPECT_EQ(enemy.getX(), 120);
    enemy.hide();
    EXPECT_EQ(frameOnCanvas(), -1);

    // Taken before destroy(), which empties the list. Loading the sheet again must give the same
    // pointer, which shows that the cache kept the picture.
    const gfx::Texture* picture = enemy.textures().front().texture;
    enemy.destroy();
    EXPECT_EQ(stage.childCount(), 1u);
    EXPECT_TRUE(enemy.textures().empty());
    EXPECT_EQ(textures.loadSheet("character/enemy1/main.png", 192, 96).front().texture, picture);
}

TEST_F(EnemyTest, EachInitReadsTheMetadataAgain) {
    folder.writePicture("enemy4", 4608);
    folder.writeMetadata("enemy4", R"({"tags": [{"name": "attack", "from": 9, "to": 15}]})");
    Enemy first(stage, textures, folder.assets());
    test::runAtOnce(first.init(4));
    first.destroy();

    folder.writeMetadata("enemy4", R"({"tags": [{"name": "attack", "from": 10, "to": 12}]})");
    Enemy second(stage, textures, folder.assets());
    test::runAtOnce(second.init(4));
    // Frames 10 to 12 of the rewritten file become 9 to 11 counted from zero. The old table would
    // have given 8 to 14.
    EXPECT_EQ(second.animations().at("attack"), (AnimationTag{9, 11}));
}

// The fallback's "down" reaches frame 23 of a 23-frame sheet (frames 0 to 22).
TEST_F(EnemyTest, AnUnreadableTableGivesTheFallbackAndAFramePastTheSheetDrawsNothing) {
    folder.writePicture("enemy3", 4416);
    folder.writeMetadata("enemy3", "\x89PNG garbage");
    Enemy enemy(stage, textures, folder.assets());
    test::runAtOnce(enemy.init(3));
    enemy.setPosition(120, 90);
    enemy.show();
    EXPECT_EQ(enemy.textures().size(), 23u);

    const auto framesShown = [&](const char* animation, int count) {
        std::vector<int> shown;
        enemy.setAnimation(animation, false, nullptr);
        for (int step = 0; step < count; ++step) {
            // Drawn before the update, so the first entry is the animation's starting frame.
            shown.push_back(frameOnCanvas());
            enemy.update(10);  // one frame duration
        }
        return shown;
    };
    EXPECT_EQ(framesShown("attack", 7), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(framesShown("down", 9), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, -1}));
    // The ninth update comes after the last frame of a run that does not loop, so the number stays
    // at 23 even though there is no picture for it.
    EXPECT_EQ(enemy.currentFrame(), 23);
}

TEST_F(EnemyTest, InitFailsWithoutTheSheetPicture) {
    Enemy enemy(stage, textures, folder.assets());
    // No folder was written for this enemy, so the fallback table cannot help: it replaces
    // metadata, not a picture.
    EXPECT_THROW(test::runAtOnce(enemy.init(5)), gfx::PictureError);
    EXPECT_EQ(stage.childCount(), 0u);
}

}  // namespace
}  // namespace velmor
