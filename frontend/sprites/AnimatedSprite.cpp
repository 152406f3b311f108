/*
 * Plays named frame ranges of a sprite sheet on a single stage sprite. Loading must come first,
 * since it creates the sprite that the position, flip and frame methods use unchecked. Each update
 * adds elapsed time and, once a frame's duration has passed, steps to the next frame, looping or
 * stopping at the end of the range.
 */
#include "frontend/sprites/AnimatedSprite.hpp"

#include <cmath>
#include <utility>

namespace velmor {

AnimatedSprite::AnimatedSprite(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets)
    : stage_(stage), textureCache_(textures), assets_(std::move(assets)) {}

void AnimatedSprite::load(const std::filesystem::path& folder, const AnimationTable& fallback) {
    SpriteSheet sheet = SpriteSheet::load(textureCache_, assets_, folder, fallback);
    textures_ = std::move(sheet.frames);
    animations_ = std::move(sheet.animations.animations);
    fps_ = sheet.animations.fps;
    frameDuration_ = 1000 / fps_;

    // currentTag_ points into animations_, which was just replaced, so it has to be looked up
    // again.
    const auto idle = animations_.find(currentAnimation_);
    currentTag_ = idle != animations_.end() ? &idle->second : nullptr;
    currentFrame_ = currentTag_ != nullptr ? currentTag_->start : 0;
    sprite_ = &stage_.add<gfx::Sprite>(gfx::TextureFrame{});
    sprite_->setAnchor(0.5, 0.5);
    showFrame(currentFrame_);
}

void AnimatedSprite::releaseSprite() {
    if (sprite_ != nullptr) sprite_->destroy();
    // A null sprite turns later updates into no-ops and makes a second release harmless.
    sprite_ = nullptr;
    textures_.clear();
}

void AnimatedSprite::setAnimation(const std::string& name, bool loop, Callback onEnd) {
    const auto found = animations_.find(name);
    // An unknown name leaves the running animation and its callback as they are; the new callback
    // is dropped.
    if (found == animations_.end()) return;
    currentAnimation_ = name;
    currentTag_ = &found->second;
    currentFrame_ = currentTag_->start;
    loop_ = loop;
    onAnimationEnd_ = std::move(onEnd);
    animationEnded_ = false;
    frameTimer_ = 0;
    showFrame(currentFrame_);
}

void AnimatedSprite::setPosition(double x, double y) {
    sprite_->setPosition(x, y);
}

void AnimatedSprite::setFlip(bool flipped) {
    // Mirrors about the centre anchor, so the sprite turns round in place.
    sprite_->setScale(flipped ? -1 : 1, 1);
}

void AnimatedSprite::update(double deltaTime) {
    if (sprite_ == nullptr || !sprite_->visible() || animationEnded_) return;
    frameTimer_ += deltaTime * 1000 / 60;
    if (frameTimer_ >= frameDuration_) {
        // Keeps the surplus for the next frame: at 100 ms per frame, 130 ms leaves 30. One call
        // advances at most one frame, even after a long delay.
        frameTimer_ -= frameDuration_;
        advanceFrame();
    }
}

void AnimatedSprite::advanceFrame() {
    if (currentTag_ == nullptr) return;
    ++currentFrame_;
    // The end frame belongs to the range, so it is shown for its full duration before the
    // animation loops or ends.
    if (currentFrame_ > currentTag_->end) {
        if (!loop_) {
            currentFrame_ = currentTag_->end;
            animationEnded_ = true;
            // Taken out first: the callback may well start the next animation.
            const Callback onEnd = std::exchange(onAnimationEnd_, nullptr);
            if (onEnd) onEnd();
            // Leaves without drawing, since the callback may have started another animation that
            // has already shown its first frame.
            return;
        }
        currentFrame_ = currentTag_->start;
    }
    showFrame(currentFrame_);
}

double AnimatedSprite::getAnimationTime(std::string_view name, double fraction) const {
    const auto found = animations_.find(name);
    if (found == animations_.end()) return 0;
    // Rounds down to whole frames: half of 5 frames at 100 ms each gives 2 frames, or 200 ms.
    return std::floor(found->second.frameCount() * fraction) * frameDuration_;
}

// A frame the sheet does not have (a tag reaching past its end) draws nothing.
void AnimatedSprite::showFrame(int frame) {
    const bool onSheet = frame >= 0 && static_cast<std::size_t>(frame) < textures_.size();
    sprite_->setFrame(onSheet ? textures_[frame] : gfx::TextureFrame{});
}

}  // namespace velmor
