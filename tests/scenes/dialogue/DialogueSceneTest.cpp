#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/scenes/dialogue/DialogueScene.hpp"
#include "frontend/sprites/Character.hpp"
#include "frontend/sprites/Enemy.hpp"
#include "frontend/world/Background.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/ScriptedRandom.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

const std::filesystem::path REPO_ASSETS = std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";
constexpr double FRAME_MS = 1000.0 / 60;

// The dialogue over the repository's assets (or a folder of the test's own), with enemy faces that load
// at once or when the test lets them, a recording audio engine and a manual frame clock.
class DialogueSceneTest : public ::testing::Test {
protected:
    void init(std::filesystem::path assetsFolder = REPO_ASSETS) {
        assets = std::move(assetsFolder);
        textures.emplace(assets);
        scene.emplace(
            stage, fonts, [this](const std::filesystem::path& path) { return load(path); }, assets, random);
        scene->setSoundManager(soundManager);
        test::runToEnd(scene->init());
    }

    // Starts the dialogue that the draw `pick` chooses among the file's, for enemy `enemyId`.
    void start(double pick, bool userActive, int enemyId = 1) {
        random.push(pick);
        spawn(scene->startDialogue(enemyId, userActive, [this] { endedAtMs.push_back(elapsedMs); }), nullptr);
    }
    // Frames of `deltaTime` for `seconds`.
    void run(double seconds, double deltaTime = 1) {
        const int frames = static_cast<int>(seconds * 60 / deltaTime + 0.5);
        for (int i = 0; i < frames; ++i) {
            elapsedMs += deltaTime * 1000 / 60;
            scene->update(deltaTime);
        }
    }
    // Runs frames until the line index changes or the dialogue ends; answers the time that took.
    double runToNextLine() {
        const std::size_t line = scene->currentLineIndex();
        const double from = elapsedMs;
        for (int i = 0; i < 6000 && scene->isActive() && scene->currentLineIndex() == line; ++i)
            run(1.0 / 60);
        return elapsedMs - from;
    }
    std::string shown() const { return scene->box().text().text(); }
    long clicks() const {
        return std::count_if(engine.plays().begin(), engine.plays().end(), [](const auto& play) {
            return play.path.ends_with("/sound/Keyboard_typing.mp3");
        });
    }
    void writeDialogueFile(const std::string& json) {
        std::filesystem::create_directories(folder.path() / "dialogue");
        std::ofstream(folder.path() / "dialogue" / "battle.json") << json;
    }

    Task<const gfx::Texture*> load(std::filesystem::path path) {
        if (holdFaces && path.filename() == "face.png" && path.parent_path() != "character/gal") {
            co_await CallbackAwaiter<bool>([this](auto done) { releaseFace = [done] { done(true); }; });
        }
        try {
            co_return &textures->load(path);
        } catch (const gfx::PictureError&) {
            co_return nullptr;
        }
    }

    test::TempFolder folder;
    std::filesystem::path assets;
    std::optional<gfx::TextureCache> textures;
    gfx::Fonts fonts{gfx::test::pixelFontFile()};
    gfx::Container stage;
    RecordingAudioEngine engine;
    SoundManager soundManager{engine, REPO_ASSETS};
    test::ScriptedRandom random;
    bool holdFaces = false;
    std::function<void()> releaseFace;
    std::optional<DialogueScene> scene;
    double elapsedMs = 0;
    std::vector<double> endedAtMs;
};

TEST_F(DialogueSceneTest, WithTheUserActiveDialogueOneEndsAbout7Point7SecondsAfterItsStart) {
    init();
    start(0.0, true);
    EXPECT_EQ(scene->box().face().frame().texture, &textures->load("character/enemy1/face.png"));
    // 20 letters, then 2 s that start counting on the frame of the last letter.
    EXPECT_NEAR(runToNextLine(), 3000 - FRAME_MS, 1);
    EXPECT_EQ(scene->box().face().frame().texture, &textures->load("character/gal/face.png"));
    EXPECT_NEAR(runToNextLine(), 2150 - FRAME_MS, 1);
    EXPECT_EQ(shown(), "");
    EXPECT_NEAR(runToNextLine(), 2550 - FRAME_MS, 1);
    ASSERT_EQ(endedAtMs.size(), 1u);
    EXPECT_NEAR(endedAtMs[0], 7700, 60);
    EXPECT_FALSE(scene->isActive());
    EXPECT_FALSE(scene->box().visible());
    EXPECT_EQ(shown(), "Come at me!");  // stays, hidden, until the next dialogue
    run(10);
    EXPECT_EQ(endedAtMs.size(), 1u);
}

TEST_F(DialogueSceneTest, IdleFromTheStartTheFirstLineWaitsForActivityThenTwoSeconds) {
    init();
    start(0.6, false);  // dialogue 4
    run(60);
    EXPECT_EQ(shown(), "Give me your money!");
    EXPECT_EQ(scene->currentLineIndex(), 0u);
    scene->onActivity();
    EXPECT_NEAR(runToNextLine(), 2000, 1);
    EXPECT_NEAR(runToNextLine(), 2600 - FRAME_MS, 1);  // the lines after move on by themselves
}

TEST_F(DialogueSceneTest, ActivityDuringTheFaceLoadCountsAndActivityBeforeTheStartDoesNot) {
    init();
    scene->onActivity();  // before this dialogue: only the user-active flag tells about it
    start(0.0, false);
    EXPECT_FALSE(scene->autoAdvance());

    holdFaces = true;
    start(0.0, false);
    ASSERT_TRUE(releaseFace);
    EXPECT_FALSE(scene->isActive());
    run(1);  // no typing while the face loads
    scene->onActivity();
    releaseFace();
    EXPECT_TRUE(scene->isActive());
    EXPECT_TRUE(scene->autoAdvance());
    EXPECT_EQ(shown(), "");
}

TEST_F(DialogueSceneTest, ClicksForEveryLetterButSpacesAtTheVolumeOfTheMomentAndNotWithTheSoundOff) {
    writeDialogueFile(R"({"dialogues": [{"lines": [{"speaker": "enemy", "text": "..."},
                                                   {"speaker": "player", "text": "Move aside."},
                                                   {"speaker": "enemy", "text": "Never!"}]}]})");
    init(folder.path());
    soundManager.setVolume(0.3);
    start(0.0, true);
    runToNextLine();
    EXPECT_EQ(clicks(), 3);
    runToNextLine();
    EXPECT_EQ(clicks(), 13);
    EXPECT_EQ(engine.plays().back().volume, 0.3);
    EXPECT_EQ(engine.playing().size(), 1u);  // one click at a time, each cutting the last short

    soundManager.toggleSound();
    run(0.15);
    EXPECT_EQ(shown(), "Nev");
    EXPECT_EQ(clicks(), 13);
}

TEST_F(DialogueSceneTest, WithoutItsFileOrFacesEveryEncounterPlaysTheFallbackLines) {
    init(folder.path());  // nothing there
    EXPECT_TRUE(scene->dialogues().empty());
    start(0.0, true);
    EXPECT_EQ(random.remaining(), 1u);  // no dialogue to pick: nothing is drawn
    random.next();
    run(0.15);
    EXPECT_EQ(shown(), "...");
    EXPECT_EQ(scene->box().face().frame().texture, nullptr);
    runToNextLine();
    run(0.15);
    EXPECT_EQ(shown(), "...");
    runToNextLine();
    EXPECT_EQ(endedAtMs.size(), 1u);
}

TEST_F(DialogueSceneTest, APickedDialogueWithoutLinesGivesTheFallbackAndAMissingEnemyFaceTheGirls) {
    writeDialogueFile(R"({"dialogues": [{"id": 1}, {"lines": [{"speaker": "enemy"}]}]})");
    std::filesystem::create_directories(folder.path() / "character" / "gal");
    gfx::test::writePicture(folder.path() / "character" / "gal" / "face.png", 100, 100,
                            [](int, int) { return 0xFF808080u; });
    init(folder.path());
    start(0.0, true);
    run(0.15);
    EXPECT_EQ(shown(), "...");
    const gfx::Texture* girl = &textures->load("character/gal/face.png");
    EXPECT_EQ(scene->box().face().frame().texture, girl);
    runToNextLine();
    runToNextLine();

    start(0.9, true);  // the second: one enemy line without text
    EXPECT_EQ(scene->box().face().frame().texture, girl);
    EXPECT_NEAR(runToNextLine(), 2050 - FRAME_MS, 1);  // the empty line completes on the first step
    EXPECT_EQ(endedAtMs.size(), 2u);
}

TEST_F(DialogueSceneTest, TheBoxComesAboveTheFightersAndHidesAtTheEnd) {
    init();
    EXPECT_FALSE(scene->box().visible());
    stage.add<gfx::Container>();  // the fighters the battle placed on top
    start(0.0, true);
    EXPECT_TRUE(scene->box().visible());
    EXPECT_EQ(&stage.childAt(stage.childCount() - 1), &scene->box().container());
}

// A line of dialogue 4 over the battle picture with both fighters, drawn headless for looking at.
TEST_F(DialogueSceneTest, RendersALineOverTheBattle) {
    gfx::TextureCache pictures(REPO_ASSETS);
    test::ConstantRandom firstStage(0.0);
    Background background(stage, pictures, firstStage);
    test::runToEnd(background.init());
    Character girl(stage, pictures, REPO_ASSETS);
    test::runToEnd(girl.init());
    init();
    Enemy enemy(stage, pictures, REPO_ASSETS);
    test::runToEnd(enemy.init(4));
    background.setState(GameState::DialogueScene);
    girl.setState(GameState::DialogueScene);
    girl.setPosition(180, 100);
    girl.setAnimation("attack_idle", true, nullptr);
    enemy.setPosition(60, 100);
    enemy.show();
    girl.bringToFront();
    start(0.75, true, 4);  // dialogue 4
    for (int line = 0; line < 2; ++line) runToNextLine();
    run(1.2);
    ASSERT_EQ(shown(), "Then pay with your life!");

    gfx::Renderer canvas(240, 192);
    canvas.render(stage);
    const auto renders = std::filesystem::path(VELMOR_BINARY_DIR) / "renders";
    std::filesystem::create_directories(renders);
    canvas.writePng(renders / "dialogue-line.png");
    // The bubble's white outline over everything.
    for (int x = 20; x <= 220; x += 20) EXPECT_GE(gfx::test::rgbAt(canvas, x, 134) & 0xFF, 0xC0u) << x;
    EXPECT_GT(gfx::test::litPixels(canvas, 56, 152, 40, 8), 0);  // "life!" on the second line
}

}  // namespace
}  // namespace velmor
