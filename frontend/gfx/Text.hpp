#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/gfx/CoverageMasks.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/GlyphRun.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/TextLayout.hpp"

namespace velmor::gfx {

struct TextStyle {
    FontFamily family = FontFamily::Pixel;
    double size = 8;  // pixels
    bool bold = false;
    std::uint32_t color = 0xFFFFFF;
    double wrapWidth = 0;  // 0: no wrapping
};

// A UTF-8 text, placed by its top-left corner unless an anchor (fractions of the measured size) says
// otherwise: setAnchor(0.5, 0.5) centres it on its position. Presses count over its measured box.
// Setting the same text again costs nothing; a new text is laid out without allocating once the node
// has held a text at least as long.
//
//   auto& line = layer.add<Text>(app.fonts(), TextStyle{.color = 0xFF0000}, "[¥$] 0");
//   auto& text = bubble.add<Text>(app.fonts(), TextStyle{.wrapWidth = 168});
class Text final : public Node {
public:
    Text(Fonts& fonts, TextStyle style, std::string_view text = {});

    void setText(std::string_view text);
    const std::string& text() const { return text_; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }
    void setColor(std::uint32_t color);
    void setAnchor(double x, double y);

    // The measured size: the widest line, and the line height times the number of lines.
    double width() const { return layout_.width(); }
    double height() const { return layout_.height(); }
    int lineCount() const { return layout_.lineCount(); }

protected:
    void drawSelf(cairo_t* cr, double opacity) const override;
    Rect ownBounds(cairo_t* probe) const override;
    void addReach(const cairo_matrix_t& toDevice, DrawnBoxes& drawn) const override;
    bool ownShapeContains(cairo_t* probe, Point local) const override;

private:
    void relayout();
    Rect box() const;
    // Shows the glyphs of the main font or those of the fallback one, placed on `cr`.
    void showGlyphs(cairo_t* cr, bool fallback) const;

    // The coverage of a text shown lately, one mask per font's run of glyphs, so that a text that comes
    // back (a charging battery's bars) is painted from its masks instead of being rasterized anew: runs laid
    // from glyph images, or, where Cairo must draw, its masks.
    struct Shown {
        std::string text;
        std::uint64_t key = 0;  // what the masks were made for; 0 for nothing
        std::uint64_t lastUse = 0;
        std::array<GlyphRun, 2> runs;  // the main font's, the fallback's
        CoverageMasks masks;
    };
    static constexpr std::size_t TEXTS_KEPT = 4;
    // Whether the glyphs could be laid from their images, and were.
    bool layGlyphs(cairo_t* cr, Shown& now, double opacity) const;
    // Picks the entry for the text now set: its own, or the least lately picked one, given to it.
    void pickShown();
    // After a change of font, wrapping or anchor, which place the glyphs anew.
    void forgetShown();

    Fonts& fonts_;
    TextStyle style_;
    const Font* font_;
    std::string text_;
    Point anchor_;
    TextLayout layout_;
    mutable std::array<Shown, TEXTS_KEPT> shown_;  // drawing makes and uses their masks
    std::size_t current_ = 0;
    std::uint64_t picks_ = 0;
    std::uint64_t lastKey_ = 0;
};

}  // namespace velmor::gfx
