/*
 * Finds the glyph and advance for a character at one fixed size, asking the primary face first and
 * the fallback second. Each answer is stored on first use, missing glyphs included, so the
 * FreeType lookup and measuring in lookUp() happen once per character.
 */
#include "frontend/gfx/Font.hpp"

#include <cairo-ft.h>

namespace velmor::gfx {

namespace {

CairoScaledFont scale(cairo_font_face_t* face, double size, const cairo_font_options_t* options) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    // With an identity device matrix the size alone sets the scale, so metrics come out in pixels.
    cairo_matrix_init_identity(&identity);
    return CairoScaledFont(cairo_scaled_font_create(face, &fontMatrix, &identity, options));
}

unsigned long indexOf(cairo_scaled_font_t* font, char32_t codepoint) {
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    // A null face means the lock failed, so there is nothing to unlock; after a successful lock
    // the unlock must follow.
    if (face == nullptr) return 0;
    const unsigned long index = FT_Get_Char_Index(face, codepoint);
    cairo_ft_scaled_font_unlock_face(font);
    return index;
}

double advanceOf(cairo_scaled_font_t* font, unsigned long index) {
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &extents);
    return extents.x_advance;
}

}  // namespace

Font::Font(cairo_font_face_t* primary, cairo_font_face_t* fallback, double size,
           const cairo_font_options_t* options, Emboldened emboldened)
    : primary_(scale(primary, size, options)),
      fallback_(fallback ? scale(fallback, size, options) : nullptr),
      emboldened_(emboldened) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(primary_.get(), &extents);
    ascent_ = extents.ascent;
    // Both metrics come from the primary face, so fallback glyphs never change the line spacing.
    // The font's own extra line gap is left out.
    lineHeight_ = extents.ascent + extents.descent;
}

Font::Glyph Font::glyph(char32_t codepoint) const {
    // U+00E9 is 233 and goes to the table; U+20AC is 8364 and goes to the map.
    if (codepoint < latin1_.size()) {
        auto& known = latin1_[codepoint];
        if (!known) known = lookUp(codepoint);
        return *known;
    }
    const auto found = others_.find(codepoint);
    if (found != others_.end()) return found->second;
    return others_.emplace(codepoint, lookUp(codepoint)).first->second;
}

Font::Glyph Font::lookUp(char32_t codepoint) const {
    unsigned long index = indexOf(primary_.get(), codepoint);
    // Index 0 is FreeType's missing glyph. It is returned from the primary face only after the
    // fallback has failed too.
    if (index == 0 && fallback_) {
        if (const unsigned long fallbackIndex = indexOf(fallback_.get(), codepoint); fallbackIndex != 0) {
            return {fallbackIndex, advanceOf(fallback_.get(), fallbackIndex), true};
        }
    }
    return {index, advanceOf(primary_.get(), index), false};
}

}  // namespace velmor::gfx
