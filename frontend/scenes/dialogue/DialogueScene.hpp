#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Texture.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"
#include "frontend/scenes/common/DialogueBox.hpp"
#include "frontend/scenes/common/Typewriter.hpp"
#include "frontend/scenes/common/TypingClick.hpp"
#include "frontend/scenes/dialogue/DialogueFile.hpp"

namespace velmor {

// The exchange of lines before a battle: one dialogue of "dialogue/battle.json" picked at random, typed
// out line by line in the speech box beside the speaker's face, with a key click per letter. Lines move
// on by themselves 2 s after they are complete, but only once the user has been active during the
// dialogue; after the last line the end callback starts the battle.
//
//   DialogueScene dialogue(app.stage(), app.fonts(), DialogueScene::picturesFrom(app.textures()),
//                          app.assets(), random);
//   dialogue.setSoundManager(soundManager);    // optional: without it the letters type silently
//   co_await dialogue.init();                  // reads the file and the girl's face; the box, hidden
//   co_await dialogue.startDialogue(3, userActive, [&] { startBattle(); });
//   dialogue.update(deltaTime);                // each frame; dialogue.onActivity() when the user types
class DialogueScene final : public DialogueStage {
public:
    static constexpr double AUTO_ADVANCE_DELAY = 2000;  // milliseconds from a complete line to the next
    // Used when the file gives no dialogue, or the one picked has no lines.
    static const Dialogue FALLBACK_LINES;

    // Reads a picture of the assets folder; the dialogue waits for it. Null when it cannot be read.
    using LoadPicture = std::function<Task<const gfx::Texture*>(const std::filesystem::path& path)>;
    // Reads at once from the picture cache.
    static LoadPicture picturesFrom(gfx::TextureCache& textures);

    DialogueScene(gfx::Node& stage, gfx::Fonts& fonts, LoadPicture loadPicture, std::filesystem::path assets,
                  Random& random);

    void setSoundManager(SoundSystem& soundManager) { soundManager_ = &soundManager; }

    Task<void> init() override;
    // Completes when the first line is shown. Without the enemy's face the girl's stands in for it.
    Task<void> startDialogue(int enemyId, bool userActive, Callback onEnd) override;
    void onActivity() override;
    void update(double deltaTime) override;
    bool isActive() const { return active_; }

    const DialogueBox& box() const { return *box_; }
    const std::vector<Dialogue>& dialogues() const { return dialogues_; }
    std::size_t currentLineIndex() const { return currentLineIndex_; }
    bool autoAdvance() const { return autoAdvance_; }

private:
    const Dialogue& pickLines();
    void showLine(const DialogueLine& line);
    void nextLine();
    void endDialogue();

    gfx::Node& stage_;
    gfx::Fonts& fonts_;
    LoadPicture loadPicture_;
    std::filesystem::path assets_;
    Random& random_;
    SoundSystem* soundManager_ = nullptr;

    std::optional<DialogueBox> box_;
    std::optional<TypingClick> click_;
    Typewriter typewriter_{[this] { click_->play(); }};
    std::vector<Dialogue> dialogues_;
    gfx::TextureFrame playerFace_;
    gfx::TextureFrame enemyFace_;

    bool active_ = false;
    const Dialogue* lines_ = &FALLBACK_LINES;
    std::size_t currentLineIndex_ = 0;
    Callback onDialogueEnd_;
    bool autoAdvance_ = false;
    double autoAdvanceTimer_ = 0;
    bool pendingActivity_ = false;
};

}  // namespace velmor
