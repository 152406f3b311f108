/*
 * Builds the bubble, the face and the text once as children of one group, so showing, hiding or
 * raising the group acts on them together. The class keeps plain pointers to nodes added under the
 * stage, so the stage must outlive it.
 */
#include "frontend/scenes/common/DialogueBox.hpp"

#include "frontend/gfx/Graphics.hpp"

namespace velmor {

DialogueBox::DialogueBox(gfx::Node& stage, gfx::Fonts& fonts) : container_(&stage.add<gfx::Container>()) {
    container_->setVisible(false);
    container_->add<gfx::Graphics>()
        .roundRect(BUBBLE.x, BUBBLE.y, BUBBLE.width, BUBBLE.height, CORNER_RADIUS)
        .fill({0x000000, 0.85})
        .stroke({2, 0xFFFFFF, 0.8});
    face_ = &container_->add<gfx::Sprite>(gfx::TextureFrame{});
    face_->setPosition(FACE.x, FACE.y);
    face_->setSize(FACE.width, FACE.height);
    // Starting at x = 56 and wrapping at 168, a line ends by 224, which is 8 short of the bubble's
    // right edge at 232.
    text_ = &container_->add<gfx::Text>(
        fonts,
        gfx::TextStyle{
            .family = gfx::FontFamily::Pixel, .size = TEXT_SIZE, .color = 0xFFFFFF, .wrapWidth = WRAP_WIDTH});
    text_->setPosition(TEXT_POSITION.x, TEXT_POSITION.y);
}

void DialogueBox::setFace(gfx::TextureFrame face) {
    face_->setFrame(face);
}

void DialogueBox::setText(std::string_view text) {
    text_->setText(text);
}

void DialogueBox::setVisible(bool visible) {
    container_->setVisible(visible);
}

void DialogueBox::bringToFront() {
    container_->bringToFront();
}

}  // namespace velmor
