#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sprites/SpriteSheet.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"

namespace velmor {

// The animation core of the girl and the enemies: a sprite showing one sheet frame at a time, stepped by
// the frame tick through a named range, looping or played once.
//
//   setAnimation("attack", false, [this] { onStrikeDone(); });   // from the tag's first frame
//   update(deltaTime);   // each display frame; at most one frame step per call, the rest carried over
//
// A hidden sprite's animation is frozen. A one-shot animation stops on its last frame and calls its end
// callback once, n x frameDuration after it started.
class AnimatedSprite {
public:
    using Callback = std::function<void()>;

    AnimatedSprite(const AnimatedSprite&) = delete;
    AnimatedSprite& operator=(const AnimatedSprite&) = delete;

    // An unknown name changes nothing and `onEnd` is dropped. The same name again restarts it.
    void setAnimation(const std::string& name, bool loop, Callback onEnd);
    // Places the sprite's centre at canvas pixel (x, y).
    void setPosition(double x, double y);
    // Mirrors the sprite about its centre.
    void setFlip(bool flipped);
    void update(double deltaTime);
    void advanceFrame();
    // Milliseconds of the first `fraction` of the named animation's frames; 0 for an unknown name.
    double getAnimationTime(std::string_view name, double fraction) const;

    const gfx::Sprite& sprite() const { return *sprite_; }
    const std::vector<gfx::TextureFrame>& textures() const { return textures_; }
    const AnimationTable& animations() const { return animations_; }
    double fps() const { return fps_; }
    double frameDuration() const { return frameDuration_; }
    const std::string& currentAnimation() const { return currentAnimation_; }
    int currentFrame() const { return currentFrame_; }
    double frameTimer() const { return frameTimer_; }
    bool loop() const { return loop_; }
    bool animationEnded() const { return animationEnded_; }

protected:
    // `stage` is the layer the sprite is added to, `textures` and `assets` where the sheet is read from.
    AnimatedSprite(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets);
    ~AnimatedSprite() = default;

    // Loads the sheet in `folder` (throws gfx::PictureError) and adds the sprite, centred and showing the
    // first frame of "idle" (frame 0 without one), on top of the stage.
    void load(const std::filesystem::path& folder, const AnimationTable& fallback);
    gfx::Sprite& spriteNode() { return *sprite_; }
    void resetFrameTimer() { frameTimer_ = 0; }
    // Takes the sprite off the stage and lets go of the frame views; the picture stays cached.
    void releaseSprite();

private:
    void showFrame(int frame);

    gfx::Node& stage_;
    gfx::TextureCache& textureCache_;
    std::filesystem::path assets_;

    gfx::Sprite* sprite_ = nullptr;
    std::vector<gfx::TextureFrame> textures_;
    AnimationTable animations_;
    double fps_ = SpriteSheet::DEFAULT_FPS;
    double frameDuration_ = 1000 / SpriteSheet::DEFAULT_FPS;
    std::string currentAnimation_ = "idle";
    // The tag of currentAnimation_, looked up once so that a frame step needs no search.
    const AnimationTag* currentTag_ = nullptr;
    int currentFrame_ = 0;
    double frameTimer_ = 0;
    bool loop_ = true;
    Callback onAnimationEnd_;
    bool animationEnded_ = false;
};

}  // namespace velmor
