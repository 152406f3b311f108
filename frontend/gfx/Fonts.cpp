/*
 * Builds fonts on demand and keeps them by family, size and boldness. Faces are kept separately by
 * kind and boldness, so all sizes of a font share one face. The constructor tests whether the
 * pixel font can be used, and get() relies on that result to choose between it and the monospace
 * face.
 */
#include "frontend/gfx/Fonts.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <optional>

namespace velmor::gfx {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Cairo resolves the pattern through fontconfig itself when it first scales the face.
CairoFontFace faceFor(const Pattern& pattern) {
    // The pattern is only lent here: face() still reads it afterwards and destroys it on return.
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

// Whether fontconfig has the face that the pattern resolves to drawn emboldened: a bold asked of a family
// without one.
bool resolvesEmboldened(const Pattern& pattern) {
    // Works on a copy, because the substitutions write into the pattern and Cairo is to get the
    // original.
    const Pattern configured(FcPatternDuplicate(pattern.get()));
    // Fontconfig expects the configuration's rules first, then the defaults, and only then the
    // match.
    FcConfigSubstitute(nullptr, configured.get(), FcMatchPattern);
    FcDefaultSubstitute(configured.get());
    FcResult result = FcResultNoMatch;
    const Pattern matched(FcFontMatch(nullptr, configured.get(), &result));
    FcBool embolden = FcFalse;
    // No match, or a match without the property, counts as not emboldened.
    return matched && FcPatternGetBool(matched.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch &&
           embolden == FcTrue;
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
        cairo_scaled_font_create(face(Face::Pixel, false).face.get(), &size, &identity, crisp_.get()));
    // Creating a face does not reveal an unusable file; scaling it does, so the probe is scaled
    // once and dropped. Only the regular face is tried, and the result also decides for bold.
    pixelFontLoaded_ = cairo_scaled_font_status(probe.get()) == CAIRO_STATUS_SUCCESS;
}

const Fonts::LoadedFace& Fonts::face(Face kind, bool bold) {
    auto& slot = faces_[{kind, bold}];
    // An empty slot was just inserted by the lookup above and is filled below.
    if (slot.face) return slot;
    Pattern pattern;
    switch (kind) {
        case Face::Pixel:
            pattern.reset(FcPatternCreate());
            FcPatternAddString(pattern.get(), FC_FILE,
                               reinterpret_cast<const FcChar8*>(pixelFontFile_.c_str()));
            FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
            // The pixel font is a single file, so its bold is always synthesized. The other kinds
            // ask for a bold weight, and fontconfig either finds a bold face or has the regular
            // one emboldened.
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
    slot.face = faceFor(pattern);
    // For the pixel font the answer follows from the request; for the others fontconfig has to be
    // asked what it would pick.
    slot.emboldened = kind == Face::Pixel ? bold : resolvesEmboldened(pattern);
    return slot;
}

const Font& Fonts::get(FontFamily family, double size, bool bold) {
    // Sizes are compared exactly, so 16 and 16.5 make two fonts.
    auto& slot = fonts_[{family, size, bold}];
    if (!slot) {
        const auto make = [&](Face primaryKind, std::optional<Face> fallbackKind,
                              const CairoFontOptions& options) {
            // This reference is held while the next line may insert another face, so the container
            // must keep references valid on insertion, as std::map does.
            const LoadedFace& primary = face(primaryKind, bold);
            const LoadedFace* fallback = fallbackKind ? &face(*fallbackKind, bold) : nullptr;
            return std::make_unique<Font>(
                primary.face.get(), fallback ? fallback->face.get() : nullptr, size, options.get(),
                Font::Emboldened{primary.emboldened, fallback && fallback->emboldened});
        };
        if (family == FontFamily::Sans) {
            slot = make(Face::Sans, std::nullopt, smooth_);
        } else if (pixelFontLoaded_) {
            // Characters the pixel font lacks come from the monospace face, drawn with the same
            // crisp options. Without the pixel font, monospace becomes the primary and needs no
            // fallback.
            slot = make(Face::Pixel, Face::Monospace, crisp_);
        } else {
            slot = make(Face::Monospace, std::nullopt, crisp_);
        }
    }
    // The font is on the heap, so adding other fonts later does not move it.
    return *slot;
}

}  // namespace velmor::gfx
