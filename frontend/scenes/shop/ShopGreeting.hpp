#pragma once

#include <filesystem>
#include <string_view>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Texture.hpp"
#include "frontend/scenes/common/DialogueBox.hpp"
#include "frontend/scenes/common/Typewriter.hpp"
#include "frontend/scenes/common/TypingClick.hpp"

namespace velmor {

// The shopkeeper's greeting: typed into the dialogue box with a key click per letter, then held for
// DIALOGUE_END_DELAY before the shop moves on. The box is a layer of the stage of its own, hidden until
// `start`.
class ShopGreeting {
public:
    static constexpr double DIALOGUE_END_DELAY = 1500;  // milliseconds the whole greeting stays up

    // `soundManager` may be null (silent); `assets` holds the key click.
    ShopGreeting(gfx::Node& stage, gfx::Fonts& fonts, gfx::TextureFrame face, SoundSystem* soundManager,
                 const std::filesystem::path& assets);
    ShopGreeting(const ShopGreeting&) = delete;
    ShopGreeting& operator=(const ShopGreeting&) = delete;

    // Shows the empty box on top of the stage and starts typing `text`.
    void start(std::string_view text);
    // Types on; true once the complete greeting has been held long enough.
    bool update(double milliseconds);
    void hide();
    // Raises the box to the top of the stage while it is shown.
    void bringToFront();

    bool visible() const { return box_.visible(); }
    std::string_view text() const { return typewriter_.shown(); }
    const gfx::Container& layer() const { return box_.container(); }

private:
    DialogueBox box_;
    TypingClick click_;
    Typewriter typewriter_;
    double dialogueTimer_ = 0;
};

}  // namespace velmor
