/*
 * Updates a character tick by tick and checks which frame it shows, how much time its timer
 * carries and when the end callback runs. makeGirl() writes the sprite files and loads the
 * character from them, so it comes first in every test. An update of 1.0 is one tick of a sixtieth
 * of a second, so at six frames per second a frame lasts ten ticks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/sprites/Character.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "tests/sprites/SheetFixture.hpp"

namespace velmor {
namespace {

// About 166.67 ms.
constexpr double FRAME_MS = 1000.0 / 6;

// The girl over a sheet of 41 coloured frames, with the shipped metadata or none (the fallback table).
class AnimationTest : public ::testing::Test {
protected:
    Character& makeGirl(bool withMetadata = true) {
        folder.writePicture("gal", test::GIRL_SHEET_WIDTH);
        if (withMetadata) {
            folder.writeMetadata("gal", test::GIRL_METADATA);
        } else {
            // Some tests call this twice over the same folder, so metadata written earlier has to
            // go or the fallback table would not be used.
            std::filesystem::remove(folder.metadataFile("gal"));
        }
        girl = std::make_unique<Character>(stage, textures, folder.assets());
        test::runAtOnce(girl->init());
        return *girl;
    }
    // The frame shown after each of `ticks` updates.
    std::vector<int> framesOver(int ticks, double deltaTime) {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            girl->update(deltaTime);
            frames.push_back(girl->currentFrame());
        }
        return frames;
    }

    // The order matters: the textures are built from the folder, and the girl, declared last, is
    // destroyed before the stage and textures she was given.
    test::SheetFolder folder;
    gfx::TextureCache textures{folder.assets()};
    gfx::Container stage;
    std::unique_ptr<Character> girl;
};

TEST_F(AnimationTest, SixFramesPerSecondAtSixtyHertzStepsOnEveryTenthTickAndLoops) {
    makeGirl();
    const std::vector<int> frames = framesOver(40, 1.0);
    std::vector<int> expected;
    // The idle loop runs over frames 4 to 7, so tick 40 is the fourth step and shows 4 again.
    int frame = 4;
    for (int tick = 1; tick <= 40; ++tick) {
        if (tick % 10 == 0) frame = frame == 7 ? 4 : frame + 1;
        expected.push_back(frame);
    }
    EXPECT_EQ(frames, expected);
}

TEST_F(AnimationTest, ATickStepsAtMostOneFrameAndCarriesTheRestOver) {
    makeGirl();
    girl->update(6);  // 100 ms, the largest tick the frame clock delivers
    EXPECT_EQ(girl->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(girl->frameTimer(), 100);
    girl->update(6);
    EXPECT_EQ(girl->currentFrame(), 5);
    // 200 ms pass the limit once, and about 33.33 ms stay on the timer.
    EXPECT_NEAR(girl->frameTimer(), 200 - FRAME_MS, 1e-9);

    girl->update(60);  // a whole second in one call still moves one frame
    EXPECT_EQ(girl->currentFrame(), 6);
    // The 33.33 ms carried over plus 1000, less one frame, leave about 866.67 ms.
    EXPECT_NEAR(girl->frameTimer(), 1200 - 2 * FRAME_MS, 1e-9);
}

TEST_F(AnimationTest, AOneShotAnimationStopsOnItsLastFrameAndCallsBackOnce) {
    const struct {
        bool withMetadata;
        int lastFrame;
    } cases[] = {{true, 40}, {false, 35}};
    for (const auto& c : cases) {
        makeGirl(c.withMetadata);
        int calls = 0;
        girl->setAnimation("down", false, [&] { ++calls; });
        const int frameCount = c.lastFrame - 28 + 1;

        // One tick short of the end: for 13 frames that is 129 ticks. The last frame has been
        // showing since tick 120, but it must stay for its full time before the callback runs.
        const std::vector<int> frames = framesOver(frameCount * 10 - 1, 1.0);
        EXPECT_EQ(calls, 0) << c.lastFrame;
        EXPECT_EQ(frames.back(), c.lastFrame);
        girl->update(1.0);  // the n-th step, n x frameDuration after the start
        EXPECT_EQ(calls, 1) << c.lastFrame;
        EXPECT_TRUE(girl->animationEnded());

        // After the end the timer stands still too, as the exact comparison below shows.
        const double timer = girl->frameTimer();
        framesOver(100, 1.0);
        EXPECT_EQ(calls, 1) << c.lastFrame;
        EXPECT_EQ(girl->currentFrame(), c.lastFrame);
        EXPECT_EQ(girl->frameTimer(), timer);
    }
}

TEST_F(AnimationTest, TheEndCallbackMayStartTheNextAnimation) {
    makeGirl();
    // The callback replaces the animation from inside the update that ended the old one, so that
    // update must not mark the new one as ended.
    girl->setAnimation("attack", false, [&] { girl->setAnimation("idle", true, nullptr); });
    // "attack" has 16 frames, so the last of these ticks ends it and "idle" begins at frame 4 with
    // its full time ahead.
    framesOver(16 * 10, 1.0);
    EXPECT_EQ(girl->currentAnimation(), "idle");
    EXPECT_FALSE(girl->animationEnded());
    EXPECT_EQ(framesOver(10, 1.0).back(), 5);
}

TEST_F(AnimationTest, AnUnknownNameChangesNothingAndItsCallbackIsNotKept) {
    makeGirl();
    int downEnds = 0;
    int jumpEnds = 0;
    girl->setAnimation("down", false, [&] { ++downEnds; });
    framesOver(25, 1.0);
    girl->setAnimation("jump", false, [&] { ++jumpEnds; });
    EXPECT_EQ(girl->currentAnimation(), "down");
    // 25 ticks are two steps, from 28 to 30, and five ticks on the timer. The refused call resets
    // neither.
    EXPECT_EQ(girl->currentFrame(), 30);
    EXPECT_NEAR(girl->frameTimer(), 5 * 1000.0 / 60, 1e-9);

    framesOver(200, 1.0);
    EXPECT_EQ(downEnds, 1);
    EXPECT_EQ(jumpEnds, 0);
}

TEST_F(AnimationTest, AHiddenSpriteIsFrozen) {
    makeGirl();
    // One step to frame 5 and three ticks on the timer, so both values would show a change.
    framesOver(13, 1.0);
    girl->setState(GameState::RoomScene);
    const double timer = girl->frameTimer();
    framesOver(100, 6.0);
    EXPECT_EQ(girl->currentFrame(), 5);
    EXPECT_EQ(girl->frameTimer(), timer);
}

TEST_F(AnimationTest, AnimationTimeCountsWholeFramesOfTheTag) {
    for (bool withMetadata : {true, false}) {
        makeGirl(withMetadata);
        // Half of 16 frames is 8, or 8 x 166.67 ms.
        EXPECT_NEAR(girl->getAnimationTime("attack", 0.5), 1333.33, 0.01) << withMetadata;
        // 0.6 of the four idle frames is 2.4, which is cut to 2.
        EXPECT_NEAR(girl->getAnimationTime("idle", 0.6), 2 * FRAME_MS, 1e-9) << withMetadata;
        EXPECT_EQ(girl->getAnimationTime("jump", 1), 0) << withMetadata;
    }
}

}  // namespace
}  // namespace velmor
