#pragma once

#include <array>
#include <optional>
#include <unordered_map>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/GlyphImages.hpp"

namespace velmor::gfx {

// One font at one pixel size: a primary face and, for characters it lacks, an optional fallback face.
class Font {
public:
    struct Glyph {
        unsigned long index = 0;
        double advance = 0;
        bool fallback = false;
    };

    // Faces that Cairo draws emboldened (a bold made from a regular face): Cairo places their glyphs by
    // rules of its own, so only Cairo lays them.
    struct Emboldened {
        bool primary = false;
        bool fallback = false;
    };

    // `fallback` may be null.
    Font(cairo_font_face_t* primary, cairo_font_face_t* fallback, double size,
         const cairo_font_options_t* options, Emboldened emboldened);

    // The glyph that shows `codepoint` (the primary's missing-glyph box when neither face has one).
    Glyph glyph(char32_t codepoint) const;
    double ascent() const { return ascent_; }
    double lineHeight() const { return lineHeight_; }
    cairo_scaled_font_t* scaled(bool fallback) const { return fallback ? fallback_.get() : primary_.get(); }
    // The images of the glyphs of `scaled(fallback)`, for laying them without Cairo; none for an emboldened
    // face.
    GlyphImages* images(bool fallback) const {
        if (fallback) return emboldened_.fallback ? nullptr : &fallbackImages_;
        return emboldened_.primary ? nullptr : &primaryImages_;
    }

private:
    Glyph lookUp(char32_t codepoint) const;

    CairoScaledFont primary_;
    CairoScaledFont fallback_;
    Emboldened emboldened_;
    mutable GlyphImages primaryImages_{primary_.get()};
    mutable GlyphImages fallbackImages_{fallback_.get()};
    double ascent_ = 0;
    double lineHeight_ = 0;
    // Glyphs are looked up once; Latin-1 in a table, the rest in a map.
    mutable std::array<std::optional<Glyph>, 256> latin1_;
    mutable std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace velmor::gfx
