/*
 * Draws a laid-out text in the first way that works: glyph images laid straight into the target's
 * pixels, then coverage masks, then Cairo's own glyph drawing. Changes to the text, the style or
 * the anchor go through pickShown(), which chooses the kept entry that drawSelf() uses through
 * current_.
 */
#include "frontend/gfx/Text.hpp"

#include <algorithm>

#include "frontend/gfx/Color.hpp"

namespace velmor::gfx {

Text::Text(Fonts& fonts, TextStyle style, std::string_view text)
    : fonts_(fonts), style_(style), font_(&fonts.get(style.family, style.size, style.bold)), text_(text) {
    relayout();
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    relayout();
}

void Text::setStyle(const TextStyle& style) {
    style_ = style;
    font_ = &fonts_.get(style.family, style.size, style.bold);
    // Must come before relayout(): its pickShown() would otherwise find the same text under its
    // old key and reuse coverage made with the old font.
    forgetShown();
    relayout();
}

void Text::setColor(std::uint32_t color) {
    if (color == style_.color) return;
    // Colour is applied as the coverage is painted, so the layout and the kept entries stay valid.
    style_.color = color;
    contentChanged();
}

void Text::setAnchor(double x, double y) {
    anchor_ = {x, y};
    forgetShown();
    pickShown();
    contentChanged();
}

void Text::relayout() {
    layout_.layout(*font_, text_, style_.wrapWidth);
    pickShown();
    contentChanged();
}

Rect Text::box() const {
    // An anchor of (0.5, 0.5) and a text of 40 by 8 give {-20, -4, 40, 8}.
    return {-anchor_.x * width(), -anchor_.y * height(), width(), height()};
}

void Text::pickShown() {
    auto entry =
        std::ranges::find_if(shown_, [&](const Shown& kept) { return kept.key != 0 && kept.text == text_; });
    if (entry == shown_.end()) {
        entry = std::ranges::min_element(shown_, {}, &Shown::lastUse);
        entry->text.assign(text_);
        // A new number for this node, so that what the entry's runs and masks hold for its former
        // text does not pass for this one's.
        entry->key = ++lastKey_;
    }
    entry->lastUse = ++picks_;
    current_ = static_cast<std::size_t>(entry - shown_.begin());
}

void Text::forgetShown() {
    for (Shown& kept : shown_) kept.key = 0;
}

void Text::drawSelf(cairo_t* cr, double opacity) const {
    Shown& now = shown_[current_];
    if (layGlyphs(cr, now, opacity)) return;
    const bool masked = now.masks.prepare(cr, now.key, [this](CoverageMasks& masks) {
        for (const bool fallback : {false, true})
            masks.add([&](cairo_t* target) { showGlyphs(target, fallback); });
    });
    if (masked) {
        // Mask 0 is the main font's and mask 1 the fallback's, the order in which they were added
        // above.
        for (const std::size_t run : {0u, 1u}) now.masks.paint(cr, run, {style_.color, 1}, opacity);
        return;
    }
    useColor(cr, {style_.color, 1}, opacity);
    for (const bool fallback : {false, true}) showGlyphs(cr, fallback);
}

// Without Cairo where it may: glyphs laid from their images cost no Cairo call and no allocation, so a text
// that changes every frame (a counter, a typewriter) costs little more than one that stays.
bool Text::layGlyphs(cairo_t* cr, Shown& now, double opacity) const {
    // Both runs are checked before either is laid: giving up after the first would let drawSelf()
    // draw its glyphs a second time.
    for (const bool fallback : {false, true}) {
        if (!layout_.glyphs(fallback).empty() && font_->images(fallback) == nullptr) return false;
    }
    const auto target = pixelTarget(cr);
    if (!target) return false;
    const Rect placed = box();
    for (const bool fallback : {false, true}) {
        if (layout_.glyphs(fallback).empty()) continue;
        now.runs[fallback ? 1 : 0].lay(*target, *font_->images(fallback), layout_.glyphs(fallback),
                                       {placed.x, placed.y}, now.key, {style_.color, 1}, opacity);
    }
    return true;
}

void Text::showGlyphs(cairo_t* cr, bool fallback) const {
    const auto glyphs = layout_.glyphs(fallback);
    if (glyphs.empty()) return;
    const Rect placed = box();
    cairo_matrix_t node;
    cairo_get_matrix(cr, &node);
    cairo_translate(cr, placed.x, placed.y);
    cairo_set_scaled_font(cr, font_->scaled(fallback));
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    // The matrix is put back because drawSelf() calls this twice on one context: the second run
    // would otherwise be shifted by the box's corner again.
    cairo_set_matrix(cr, &node);
}

Rect Text::ownBounds(cairo_t*) const {
    return box();
}

// A glyph of the fallback family may reach out of its advance box, never by as much as the font's size.
void Text::addReach(const cairo_matrix_t& toDevice, DrawnBoxes& drawn) const {
    if (!text_.empty()) drawn.addReach(box(), toDevice, style_.size);
}

bool Text::ownShapeContains(cairo_t*, Point local) const {
    return box().contains(local);
}

}  // namespace velmor::gfx
