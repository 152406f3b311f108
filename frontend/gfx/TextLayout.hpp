#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "frontend/gfx/Font.hpp"

namespace velmor::gfx {

// Places the glyphs of a UTF-8 text in lines: "\n" starts a new line, and with a wrap width a word that
// would cross it moves to the next line (the spaces before it are dropped). A single word wider than the
// wrap width stays whole on its own line. Laying out again reuses the memory of the last layout.
class TextLayout {
public:
    void layout(const Font& font, std::string_view utf8, double wrapWidth);

    // The widest line and the height of all lines; one empty line for an empty text.
    double width() const { return width_; }
    double height() const { return height_; }
    int lineCount() const { return lineCount_; }
    // Glyph positions from the top-left corner of the text (y is the baseline).
    std::span<const cairo_glyph_t> glyphs(bool fallback) const { return fallback ? fallback_ : primary_; }

private:
    struct Item {
        char32_t codepoint;
        Font::Glyph glyph;
    };

    std::vector<Item> items_;
    std::vector<cairo_glyph_t> primary_;
    std::vector<cairo_glyph_t> fallback_;
    double width_ = 0;
    double height_ = 0;
    int lineCount_ = 0;
};

}  // namespace velmor::gfx
