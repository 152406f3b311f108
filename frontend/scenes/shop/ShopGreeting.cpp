/*
 * Runs the greeting on elapsed milliseconds: start resets the typing and the hold, update types
 * until the text is complete and then counts the hold, and hide removes the box and stops the
 * click.
 */
#include "frontend/scenes/shop/ShopGreeting.hpp"

namespace velmor {

ShopGreeting::ShopGreeting(gfx::Node& stage, gfx::Fonts& fonts, gfx::TextureFrame face,
                           SoundSystem* soundManager, const std::filesystem::path& assets)
    : box_(stage, fonts), click_(soundManager, assets), typewriter_([this] { click_.play(); }) {
    box_.setFace(face);
}

void ShopGreeting::start(std::string_view text) {
    typewriter_.start(text);
    dialogueTimer_ = 0;
    // Clears the previous greeting, since update writes to the box only when the typewriter
    // reports a change.
    box_.setText({});
    box_.setVisible(true);
    box_.bringToFront();
}

bool ShopGreeting::update(double milliseconds) {
    // The frame that completes the text starts the hold only from the next one.
    if (typewriter_.complete()) {
        dialogueTimer_ += milliseconds;
        return dialogueTimer_ >= DIALOGUE_END_DELAY;
    }
    if (typewriter_.update(milliseconds)) box_.setText(typewriter_.shown());
    return false;
}

void ShopGreeting::hide() {
    box_.setVisible(false);
    click_.stop();
}

void ShopGreeting::bringToFront() {
    if (box_.visible()) box_.bringToFront();
}

}  // namespace velmor
