#pragma once

#include <string_view>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/Texture.hpp"

namespace velmor {

// The speech box at the bottom of the canvas: a dark rounded bubble with the speaker's face on its left
// and white pixel-font text beside it, wrapped to the bubble. One group, appended to the stage hidden.
//
//   DialogueBox box(app.stage(), app.fonts());
//   box.setFace(app.textures().load("shop/face.png").whole());   // any picture, drawn 36 x 36
//   box.setText("Welcome!");
//   box.setVisible(true);
//   box.bringToFront();                                          // above everything on the stage
class DialogueBox {
public:
    static constexpr gfx::Rect BUBBLE{8, 134, 224, 50};
    static constexpr double CORNER_RADIUS = 4;
    static constexpr gfx::Rect FACE{14, 141, 36, 36};
    static constexpr gfx::Point TEXT_POSITION{56, 144};
    static constexpr double TEXT_SIZE = 8;
    static constexpr double WRAP_WIDTH = 168;

    DialogueBox(gfx::Node& stage, gfx::Fonts& fonts);
    DialogueBox(const DialogueBox&) = delete;
    DialogueBox& operator=(const DialogueBox&) = delete;

    // An empty frame shows no face.
    void setFace(gfx::TextureFrame face);
    void setText(std::string_view text);
    void setVisible(bool visible);
    bool visible() const { return container_->visible(); }
    void bringToFront();

    const gfx::Container& container() const { return *container_; }
    const gfx::Sprite& face() const { return *face_; }
    const gfx::Text& text() const { return *text_; }

private:
    gfx::Container* container_;
    gfx::Sprite* face_;
    gfx::Text* text_;
};

}  // namespace velmor
