#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Font.hpp"

namespace velmor::gfx {

// Pixel: the pixel font "Press Start 2P" (8 px wide glyphs at 8 px, drawn with hard edges), falling back
// to the system's monospace font for characters it lacks or when its file cannot be read.
// Sans: "Arial, sans-serif" as the system resolves it, smoothed.
enum class FontFamily { Pixel, Sans };

// The program's fonts, each made once per family, size and weight and kept.
class Fonts {
public:
    explicit Fonts(std::filesystem::path pixelFontFile);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Whether the pixel font file was read (otherwise its texts use the monospace font).
    bool pixelFontLoaded() const { return pixelFontLoaded_; }
    const Font& get(FontFamily family, double size, bool bold = false);

private:
    enum class Face { Pixel, Monospace, Sans };
    struct LoadedFace {
        CairoFontFace face;
        bool emboldened = false;
    };
    const LoadedFace& face(Face face, bool bold);

    std::filesystem::path pixelFontFile_;
    bool pixelFontLoaded_ = false;
    std::map<std::pair<Face, bool>, LoadedFace> faces_;
    std::map<std::tuple<FontFamily, double, bool>, std::unique_ptr<Font>> fonts_;
    CairoFontOptions crisp_;
    CairoFontOptions smooth_;
};

}  // namespace velmor::gfx
