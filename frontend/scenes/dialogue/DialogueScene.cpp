/*
 * Runs one dialogue at a time as a small state machine driven by update. startDialogue loads the
 * enemy's face, picks the lines and shows the first; update then feeds the typewriter and, once
 * auto-advance is on, times the step to the next line until endDialogue hides the box and calls
 * back. init must finish before startDialogue, because it creates the box and the click that the
 * other methods dereference. A sound manager has to be set before init, since the click takes it
 * there.
 */
#include "frontend/scenes/dialogue/DialogueScene.hpp"

#include <string>
#include <utility>

namespace velmor {
namespace {

// The path is taken by value so that the coroutine holds its own copy, whatever becomes of the
// caller's argument.
Task<const gfx::Texture*> loadAtOnce(gfx::TextureCache& textures, std::filesystem::path path) {
    try {
        co_return &textures.load(path);
    } catch (const gfx::PictureError&) {
        co_return nullptr;
    }
}

gfx::TextureFrame wholeOrNothing(const gfx::Texture* picture) {
    return picture != nullptr ? picture->whole() : gfx::TextureFrame{};
}

}  // namespace

const Dialogue DialogueScene::FALLBACK_LINES = {{true, "..."}, {false, "..."}};

DialogueScene::LoadPicture DialogueScene::picturesFrom(gfx::TextureCache& textures) {
    return [&textures](const std::filesystem::path& path) { return loadAtOnce(textures, path); };
}

DialogueScene::DialogueScene(gfx::Node& stage, gfx::Fonts& fonts, LoadPicture loadPicture,
                             std::filesystem::path assets, Random& random)
    : stage_(stage),
      fonts_(fonts),
      loadPicture_(std::move(loadPicture)),
      assets_(std::move(assets)),
      random_(random) {}

Task<void> DialogueScene::init() {
    dialogues_ = readDialogues(assets_ / "dialogue" / "battle.json");
    playerFace_ = wholeOrNothing(co_await loadPicture_("character/gal/face.png"));
    click_.emplace(soundManager_, assets_);
    box_.emplace(stage_, fonts_);
}

Task<void> DialogueScene::startDialogue(int enemyId, bool userActive, Callback onEnd) {
    onDialogueEnd_ = std::move(onEnd);
    currentLineIndex_ = 0;
    // Inactive while the face loads: update does nothing, and onActivity notes the activity in
    // pendingActivity_, which is read once the first line is up. The flag is cleared below so that
    // activity from before this dialogue does not count.
    active_ = false;
    box_->setVisible(true);
    autoAdvance_ = false;
    autoAdvanceTimer_ = 0;
    pendingActivity_ = false;
    click_->stop();

    const gfx::Texture* enemyFace = co_await loadPicture_(std::filesystem::path("character") /
                                                          ("enemy" + std::to_string(enemyId)) / "face.png");
    enemyFace_ = enemyFace != nullptr ? enemyFace->whole() : playerFace_;
    // Points into dialogues_ or at the static fallback, so dialogues_ must not change while a
    // dialogue runs.
    lines_ = &pickLines();
    // Above the fighters the battle has just placed on top of the stage.
    box_->bringToFront();
    showLine(lines_->front());
    active_ = true;
    if (userActive || pendingActivity_) {
        autoAdvance_ = true;
        pendingActivity_ = false;
    }
}

const Dialogue& DialogueScene::pickLines() {
    if (dialogues_.empty()) return FALLBACK_LINES;
    const Dialogue& picked = dialogues_[random_.pick(static_cast<int>(dialogues_.size()))];
    return picked.empty() ? FALLBACK_LINES : picked;
}

void DialogueScene::showLine(const DialogueLine& line) {
    box_->setFace(line.enemySpeaks ? enemyFace_ : playerFace_);
    typewriter_.start(line.text);
    box_->setText({});
}

void DialogueScene::nextLine() {
    ++currentLineIndex_;
    if (currentLineIndex_ >= lines_->size()) {
        endDialogue();
    } else {
        showLine((*lines_)[currentLineIndex_]);
    }
}

void DialogueScene::endDialogue() {
    // The state is reset before the callback, because a dialogue started from inside it sets these
    // same fields and a later reset would undo that.
    active_ = false;
    box_->setVisible(false);
    autoAdvance_ = false;
    autoAdvanceTimer_ = 0;
    // Taken out first: the callback starts the battle, which may lead to the next dialogue.
    if (Callback onEnd = std::exchange(onDialogueEnd_, nullptr)) onEnd();
}

void DialogueScene::onActivity() {
    if (!active_) {
        pendingActivity_ = true;
        return;
    }
    autoAdvance_ = true;
}

void DialogueScene::update(double deltaTime) {
    if (!active_) return;
    // A deltaTime of 1 is one frame at 60 per second, about 16.67 ms.
    const double milliseconds = deltaTime * 1000 / 60;
    if (typewriter_.update(milliseconds)) box_->setText(typewriter_.shown());
    // The frame that completes a line already counts towards the delay.
    if (autoAdvance_ && typewriter_.complete()) {
        // Counts only while auto-advance is on, so if the first activity comes after the line is
        // complete, the full delay runs from that activity.
        autoAdvanceTimer_ += milliseconds;
        if (autoAdvanceTimer_ >= AUTO_ADVANCE_DELAY) {
            autoAdvanceTimer_ = 0;
            nextLine();
        }
    }
}

}  // namespace velmor
