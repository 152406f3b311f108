#pragma once

#include <string>

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// Tiny 5 x 5 capitals and digits for signs painted into the pictures. Letters advance 6 pixels
// (vertical text: 7). Characters without a glyph leave a gap.
void paintText(PixelCanvas& canvas, int x, int y, const std::string& text, Rgba colour, int scale = 1);
void paintVerticalText(PixelCanvas& canvas, int x, int y, const std::string& text, Rgba colour);
int textWidth(const std::string& text, int scale = 1);

}  // namespace velmor::assetgen
