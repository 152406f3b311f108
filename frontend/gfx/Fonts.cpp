#include "frontend/gfx/Fonts.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace velmor::gfx {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Cairo resolves the pattern through fontconfig itself when it first scales the face.
CairoFontFace faceFor(const Pattern& pattern) {
    return CairoFontFace(cairo_ft_font_face_create_for_pattern(pattern.get()));
}

CairoFontOptions fontOptions(cairo_antialias_t antialias, cairo_hint_style_t hinting) {
    CairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), antialias);
    cairo_font_options_set_hint_style(options.get(), hinting);
    // Whole-pixel advances: every pixel-font glyph is exactly as wide as the size.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    return options;
}

}  // namespace

Fonts::Fonts(std::filesystem::path pixelFontFile)
    : pixelFontFile_(std::move(pixelFontFile)),
      crisp_(fontOptions(CAIRO_ANTIALIAS_NONE, CAIRO_HINT_STYLE_NONE)),
      smooth_(fontOptions(CAIRO_ANTIALIAS_GRAY, CAIRO_HINT_STYLE_DEFAULT)) {
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, 8, 8);
    cairo_matrix_init_identity(&identity);
    const CairoScaledFont probe(
        cairo_scaled_font_create(face(Face::Pixel, false), &size, &identity, crisp_.get()));
    pixelFontLoaded_ = cairo_scaled_font_status(probe.get()) == CAIRO_STATUS_SUCCESS;
}

cairo_font_face_t* Fonts::face(Face kind, bool bold) {
    auto& slot = faces_[{kind, bold}];
    if (slot) return slot.get();
    Pattern pattern;
    switch (kind) {
        case Face::Pixel:
            pattern.reset(FcPatternCreate());
            FcPatternAddString(pattern.get(), FC_FILE,
                               reinterpret_cast<const FcChar8*>(pixelFontFile_.c_str()));
            FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
            if (bold) FcPatternAddBool(pattern.get(), FC_EMBOLDEN, FcTrue);
            break;
        case Face::Monospace:
            pattern.reset(FcNameParse(reinterpret_cast<const FcChar8*>("monospace")));
            break;
        case Face::Sans:
            pattern.reset(FcNameParse(reinterpret_cast<const FcChar8*>("Arial,sans-serif")));
            break;
    }
    if (bold && kind != Face::Pixel) FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    slot = faceFor(pattern);
    return slot.get();
}

const Font& Fonts::get(FontFamily family, double size, bool bold) {
    auto& slot = fonts_[{family, size, bold}];
    if (!slot) {
        if (family == FontFamily::Sans) {
            slot = std::make_unique<Font>(face(Face::Sans, bold), nullptr, size, smooth_.get());
        } else if (pixelFontLoaded_) {
            slot = std::make_unique<Font>(face(Face::Pixel, bold), face(Face::Monospace, bold), size,
                                          crisp_.get());
        } else {
            slot = std::make_unique<Font>(face(Face::Monospace, bold), nullptr, size, crisp_.get());
        }
    }
    return *slot;
}

}  // namespace velmor::gfx
