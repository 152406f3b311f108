// Every picture, sprite table and font the game loads is where the game looks for it, at the size the
// game draws it at.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "AssetPath.hpp"
#include "PngInfo.hpp"

namespace velmor::test {
namespace {

struct Picture {
    const char* path;
    int width, height;
    bool needsTransparency;  // drawn over other pictures
};

// GoogleTest prints a parameter through this, so a failing case shows its path instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Picture& picture) {
    return out << picture.path;
}

// Sizes are those of the whole image. For the animation strips the width divides evenly by the
// last frame number in SHEETS: 7872 / 41 = 192 for gal, 4224 / 22 = 192 for enemy1, and 8880 / 37
// = 240 for the room. Adding frames to a strip therefore means changing both tables.
const Picture PICTURES[] = {
    {"background/main_stage.png", 240, 507, false},
    {"background/idle.png", 240, 193, false},
    {"background/battle_stage1.png", 240, 193, false},
    {"background/battle_stage2.png", 240, 193, false},
    {"background/cover.png", 240, 193, false},
    {"character/gal/main.png", 7872, 96, true},
    {"character/enemy1/main.png", 4224, 96, true},
    {"character/enemy2/main.png", 4416, 96, true},
    {"character/enemy3/main.png", 4416, 96, true},
    {"character/enemy4/main.png", 4608, 96, true},
    {"character/enemy5/main.png", 4224, 96, true},
    {"character/gal/face.png", 100, 100, false},
    {"character/enemy1/face.png", 100, 100, false},
    {"character/enemy2/face.png", 100, 100, false},
    {"character/enemy3/face.png", 100, 100, false},
    {"character/enemy4/face.png", 100, 100, false},
    {"character/enemy5/face.png", 100, 100, false},
    {"shop/face.png", 100, 100, false},
    {"items/power_cell.png", 30, 16, true},
    {"items/radio.png", 50, 48, true},
    {"items/pc.png", 65, 64, true},
    {"items/doll.png", 50, 59, true},
    {"items/figure.png", 30, 54, true},
    {"items/skateboard.png", 70, 22, true},
    {"room/background.png", 240, 193, false},
    {"room/main.png", 8880, 192, true},
    {"shop/background.png", 240, 193, false},
    {"icon/velmor.png", 64, 64, true},
};

class PictureAssetTest : public testing::TestWithParam<Picture> {};

TEST_P(PictureAssetTest, IsAPngOfTheDrawnSize) {
    const Picture& picture = GetParam();
    const auto info = readPngInfo(assetPath(picture.path));
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(info.has_value()) << picture.path << " is missing or not a PNG";
    EXPECT_EQ(info->width, picture.width) << picture.path;
    EXPECT_EQ(info->height, picture.height) << picture.path;
    // Checked in one direction: a picture marked false may still carry transparency without
    // failing.
    if (picture.needsTransparency) {
        EXPECT_TRUE(info->transparency) << picture.path << " has no alpha";
    }
}

// NamedByPath needs a `path` member in the row type. Test names must be unique within a suite, so
// two paths may not differ in punctuation alone: "a/b.png" and "a_b.png" would both become
// "a_b_png".
INSTANTIATE_TEST_SUITE_P(Assets, PictureAssetTest, testing::ValuesIn(PICTURES), NamedByPath());

using Tag = std::tuple<std::string, int, int>;  // name, first frame, last frame (1-based, inclusive)

struct SheetTable {
    const char* path;
    std::vector<Tag> tags;
};

std::ostream& operator<<(std::ostream& out, const SheetTable& sheet) {
    return out << sheet.path;
}

// Shared by the enemies whose strips have 22 frames; MIDDLE_ENEMY serves those with 23.
const std::vector<Tag> SMALL_ENEMY = {
    {"idle", 1, 4}, {"walking_right", 5, 8}, {"attack", 9, 14}, {"down", 15, 22}};
const std::vector<Tag> MIDDLE_ENEMY = {
    {"idle", 1, 4}, {"walking_right", 5, 8}, {"attack", 9, 16}, {"down", 17, 23}};

// Tags stand in the order of the JSON file, not by frame number: gal's "attack_idle" (9 to 12)
// comes last. The vectors are compared element by element, so sorting a row here would fail the
// test.
const SheetTable SHEETS[] = {
    {"character/gal/main.json",
     {{"walking_ahead", 1, 4}, {"idle", 5, 8}, {"attack", 13, 28}, {"down", 29, 41}, {"attack_idle", 9, 12}}},
    {"character/enemy1/main.json", SMALL_ENEMY},
    {"character/enemy2/main.json", MIDDLE_ENEMY},
    {"character/enemy3/main.json", MIDDLE_ENEMY},
    {"character/enemy4/main.json",
     {{"idle", 1, 4}, {"walking_right", 5, 8}, {"attack", 9, 15}, {"down", 16, 24}}},
    {"character/enemy5/main.json", SMALL_ENEMY},
    {"room/main.json", {{"idle", 1, 37}}},
};

class SheetTableTest : public testing::TestWithParam<SheetTable> {};

TEST_P(SheetTableTest, NamesTheFrameRangesInOrderAtSixFramesASecond) {
    const SheetTable& sheet = GetParam();
    std::ifstream in(assetPath(sheet.path));
    ASSERT_TRUE(in) << sheet.path << " is missing";
    // The final false turns parse exceptions off; malformed text gives a discarded value, which
    // the next line reports with the path.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << sheet.path << " is not JSON";
    // The key is tested first because operator[] on a const JSON object requires the key to exist.
    ASSERT_TRUE(document.contains("tags") && document["tags"].is_array()) << sheet.path;
    std::vector<Tag> tags;
    // A missing key becomes an empty name or frame 0. Frames count from 1, so such a tag shows up
    // as a mismatch in the comparison instead of an exception.
    for (const auto& tag : document["tags"])
        tags.emplace_back(tag.value("name", ""), tag.value("from", 0), tag.value("to", 0));
    EXPECT_EQ(tags, sheet.tags) << sheet.path;
    ASSERT_TRUE(document.contains("fps") && document["fps"].is_number()) << sheet.path;
    EXPECT_DOUBLE_EQ(document["fps"].get<double>(), 6.0) << sheet.path;
}

INSTANTIATE_TEST_SUITE_P(Assets, SheetTableTest, testing::ValuesIn(SHEETS), NamedByPath());

TEST(FontAssetTest, PixelFontIsAWoff2FileWithItsLicenceBesideIt) {
    std::ifstream font(assetPath("fonts/PressStart2P.woff2"), std::ios::binary);
    char magic[4] = {};
    // A read of fewer than four bytes also sets the fail state, so a file that is too short stops
    // here like an absent one.
    ASSERT_TRUE(font.read(magic, sizeof magic)) << "the pixel font is missing";
    // The length is passed explicitly because the array has no terminating zero.
    EXPECT_EQ(std::string(magic, 4), "wOF2");

    std::ifstream licence(assetPath("fonts/PressStart2P-LICENSE.txt"));
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    // A licence file that cannot be opened leaves the text empty, so this one search covers both
    // an absent file and wrong contents.
    EXPECT_NE(text.find("Open Font License"), std::string::npos) << "the font's licence is missing";
}

}  // namespace
}  // namespace velmor::test
