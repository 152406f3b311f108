/*
 * Turns UTF-8 text into positioned glyphs in two passes. The first decodes the text and looks up a
 * glyph for each code point, so that the second can measure a word before placing it. The second
 * walks the items as a run of spaces followed by a word, while its helpers share the pen position
 * `x` and the line number. Glyphs end up in two lists, by whether they came from the fallback
 * font.
 */
#include "frontend/gfx/TextLayout.hpp"

#include <algorithm>

namespace velmor::gfx {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Reads the code point at `pos` and moves past it; a malformed sequence reads as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t codepoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        return REPLACEMENT;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed, so it is read as a lead byte next: C3
        // 41 gives U+FFFD and then "A".
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return REPLACEMENT;
        // Six bits join per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return codepoint;
}

}  // namespace

void TextLayout::layout(const Font& font, std::string_view utf8, double wrapWidth) {
    items_.clear();
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t codepoint = nextCodepoint(utf8, pos);
        items_.push_back({codepoint, font.glyph(codepoint)});
    }

    primary_.clear();
    fallback_.clear();
    width_ = 0;
    int line = 0;
    double x = 0;
    const auto place = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Font::Glyph& glyph = items_[i].glyph;
            (glyph.fallback ? fallback_ : primary_)
                .push_back({glyph.index, x, font.ascent() + line * font.lineHeight()});
            x += glyph.advance;
        }
    };
    const auto newLine = [&] {
        width_ = std::max(width_, x);
        x = 0;
        ++line;
    };
    const auto widthOf = [&](std::size_t from, std::size_t to) {
        double width = 0;
        for (std::size_t i = from; i < to; ++i) width += items_[i].glyph.advance;
        return width;
    };

    for (std::size_t i = 0; i < items_.size();) {
        if (items_[i].codepoint == U'\n') {
            newLine();
            ++i;
            continue;
        }
        const std::size_t spaces = i;
        while (i < items_.size() && items_[i].codepoint == U' ') ++i;
        const std::size_t word = i;
        while (i < items_.size() && items_[i].codepoint != U' ' && items_[i].codepoint != U'\n') ++i;
        // `x > 0` keeps an overlong word from leaving an empty line before it, and `word < i`
        // keeps trailing spaces from wrapping. With a wrap width of 50, x at 30, a space of 5 and
        // a word of 20 reach 55 and wrap; a word of 15 just fits.
        const bool wraps = wrapWidth > 0 && x > 0 && word < i && x + widthOf(spaces, i) > wrapWidth;
        if (wraps) {
            newLine();
        } else {
            place(spaces, word);
        }
        place(word, i);
    }
    width_ = std::max(width_, x);
    // `line` counts the breaks, so "a\n" has two lines, the second one empty.
    lineCount_ = line + 1;
    height_ = lineCount_ * font.lineHeight();
}

}  // namespace velmor::gfx
