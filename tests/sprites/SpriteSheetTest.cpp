/*
 * Checks how a sheet's JSON metadata and picture become animation ranges, a frame rate and a list
 * of frames. readMetadata() is tested alone first: tags that cannot be used reject the whole file,
 * while a bad rate only loses the rate. load() then joins both halves, using the caller's table
 * when the metadata is rejected but throwing when the picture is absent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/gfx/TextureCache.hpp"
#include "frontend/sprites/SpriteSheet.hpp"
#include "tests/sprites/SheetFixture.hpp"

namespace velmor {
namespace {

using test::SheetFolder;

TEST(SpriteSheetTest, TagsBecomeZeroBasedInclusiveRangesAndALaterTagReplacesAnEarlierOne) {
    SheetFolder folder;
    folder.writeMetadata("gal", test::GIRL_METADATA);
    const std::optional<SheetAnimations> girl = SpriteSheet::readMetadata(folder.metadataFile("gal"));
    ASSERT_TRUE(girl);
    // The file counts frames from 1 and includes both ends, so "idle" from 5 to 8 becomes {4, 7}.
    // The table compares by name, so its order here need not follow the file.
    const AnimationTable expected = {{"walking_ahead", {0, 3}},
                                     {"idle", {4, 7}},
                                     {"attack_idle", {8, 11}},
                                     {"attack", {12, 27}},
                                     {"down", {28, 40}}};
    EXPECT_EQ(girl->animations, expected);
    EXPECT_DOUBLE_EQ(girl->fps, 6);

    // The second "idle" covers the single frame 9, giving {8, 8}. The two ranges are not merged
    // into one.
    folder.writeMetadata("twice", R"({"tags": [{"name": "idle", "from": 1, "to": 4},
                                               {"name": "idle", "from": 9, "to": 9}], "fps": 12})");
    const std::optional<SheetAnimations> twice = SpriteSheet::readMetadata(folder.metadataFile("twice"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->animations, (AnimationTable{{"idle", {8, 8}}}));
    EXPECT_DOUBLE_EQ(twice->fps, 12);
}

TEST(SpriteSheetTest, MetadataWhoseTagsCannotBeWalkedIsRejectedWhole) {
    const struct {
        const char* what;
        std::optional<std::string> text;  // nothing: no file at all
    } cases[] = {
        {"missing file", std::nullopt},
        {"not JSON", "{\"tags\": [ {\"name\": \"idle\", "},
        {"not an object", "[1, 2]"},
        {"no tags", R"({"fps": 6})"},
        {"tags not a list", R"({"tags": {"name": "idle", "from": 1, "to": 4}})"},
        {"bad entry after a good one", R"({"tags": [{"name": "idle", "from": 1, "to": 4}, 7]})"},
        {"nameless tag", R"({"tags": [{"from": 1, "to": 4}]})"},
        {"text frame number", R"({"tags": [{"name": "idle", "from": "1", "to": 4}]})"},
        {"frame 0", R"({"tags": [{"name": "idle", "from": 0, "to": 4}]})"},
        {"range backwards", R"({"tags": [{"name": "idle", "from": 5, "to": 4}]})"},
    };
    for (const auto& c : cases) {
        // A new folder for each row keeps an earlier row's file from being read, which matters
        // most for the row that writes none.
        SheetFolder folder;
        if (c.text) folder.writeMetadata("enemy1", *c.text);
        EXPECT_FALSE(SpriteSheet::readMetadata(folder.metadataFile("enemy1"))) << c.what;
    }
}

TEST(SpriteSheetTest, AnUnusableRateFallsBackToSixFramesPerSecondAndKeepsTheTags) {
    const struct {
        const char* fps;
        double expected;
    } cases[] = {{"", 6},
                 {R"(, "fps": 0)", 6},
                 {R"(, "fps": -3)", 6},
                 {R"(, "fps": "fast")", 6},
                 {R"(, "fps": 12.5)", 12.5}};
    for (const auto& c : cases) {
        SheetFolder folder;
        folder.writeMetadata("gal",
                             std::string(R"({"tags": [{"name": "idle", "from": 2, "to": 3}])") + c.fps + "}");
        const std::optional<SheetAnimations> read = SpriteSheet::readMetadata(folder.metadataFile("gal"));
        ASSERT_TRUE(read) << c.fps;
        EXPECT_DOUBLE_EQ(read->fps, c.expected) << c.fps;
        EXPECT_EQ(read->animations, (AnimationTable{{"idle", {1, 2}}})) << c.fps;
    }
}

TEST(SpriteSheetTest, LoadingCutsWholeFramesFromTheOneCachedSheetAndFallsBackOnBadMetadata) {
    SheetFolder folder;
    // The width is 767 pixels: three frames of 192 and 191 left over. The incomplete fourth frame
    // is dropped, not padded or stretched.
    folder.writePicture("enemy2", 3 * 192 + 191);
    folder.writeMetadata("enemy2", "not json");
    gfx::TextureCache textures(folder.assets());
    const AnimationTable fallback = {{"idle", {0, 3}}};

    const SpriteSheet sheet = SpriteSheet::load(textures, folder.assets(), "character/enemy2", fallback);
    // Asks for the same picture and frame size, so equal frames show that load() went through the
    // cache instead of making a second copy.
    const std::vector<gfx::TextureFrame>& cached = textures.loadSheet("character/enemy2/main.png", 192, 96);
    ASSERT_EQ(sheet.frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sheet.frames[i] == cached[i]);
        EXPECT_DOUBLE_EQ(sheet.frames[i].width(), 192);
        EXPECT_DOUBLE_EQ(sheet.frames[i].height(), 96);
    }
    EXPECT_EQ(sheet.animations.animations, fallback);
    // The fallback table carries no rate, so six frames per second applies here too.
    EXPECT_DOUBLE_EQ(sheet.animations.fps, 6);

    // The fallback is passed here as well, but it does not stand in for a picture.
    EXPECT_THROW(SpriteSheet::load(textures, folder.assets(), "character/enemy9", fallback),
                 gfx::PictureError);
}

}  // namespace
}  // namespace velmor
