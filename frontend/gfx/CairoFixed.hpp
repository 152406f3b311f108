#pragma once

#include <bit>
#include <cstdint>

namespace velmor::gfx {

// Cairo's fixed-point rounding, for drawing steps done outside Cairo that must land on Cairo's pixels.

// A coordinate as Cairo keeps it: to the nearest 1/256, halves to even. Adding 1.5 * 2^44 leaves the value,
// in 1/256, in the low 32 bits of the double.
inline std::int32_t toFixed(double value) {
    constexpr double MAGIC = 26388279066624.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value + MAGIC)));
}

// A matrix entry as Cairo hands it to pixman: to the nearest 1/65536, halves to even (1.5 * 2^36).
inline std::int32_t toPixmanFixed(double value) {
    constexpr double MAGIC = 103079215104.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value + MAGIC)));
}

// An edge moved to a pixel boundary as Cairo moves it when it fills without antialiasing: to the nearest,
// halves down.
inline int toPixel(std::int32_t fixed) {
    return (fixed + 127) >> 8;
}

}  // namespace velmor::gfx
