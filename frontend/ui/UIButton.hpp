#pragma once

#include <functional>
#include <string>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"

namespace velmor {

// A red pixel-font label on a rounded black plate, centred on its position. Under the pointer the whole
// button grows by a tenth about its centre and its plate turns lighter; a press calls `onClick`.
//
//   layer.add<UIButton>(app.fonts(), UIButton::Config{"[ROOM]", 85, 178, [this] { enterRoom(); }});
class UIButton final : public gfx::Group {
public:
    static constexpr double HOVER_SCALE = 1.1;
    static constexpr double HOVER_PLATE_OPACITY = 0.8;

    struct Config {
        std::string label;
        double x = 0;
        double y = 0;
        std::function<void()> onClick;
    };

    UIButton(gfx::Fonts& fonts, Config config);

    const gfx::Graphics& background() const { return *bg_; }
    const gfx::Text& text() const { return *text_; }

private:
    void setHovered(bool hovered);

    gfx::Graphics* bg_;
    gfx::Text* text_;
};

}  // namespace velmor
