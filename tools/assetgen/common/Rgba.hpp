#pragma once

#include <cstdint>

namespace velmor::assetgen {

// A colour with straight alpha; `opaque()` holds for anything not fully clear.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static constexpr Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    constexpr bool opaque() const { return a != 0; }
    constexpr Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(Rgba, Rgba) = default;
};

constexpr Rgba CLEAR{};

// Three or four shades of one material, lit from one side.
struct Material {
    Rgba light;
    Rgba base;
    Rgba shade;
    Rgba deep;  // the darkest fold; equal to shade when a material has only three tones
};

}  // namespace velmor::assetgen
