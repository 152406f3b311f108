#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

// Unsigned integers stored low byte first, as zip archives and the fetch helper's records store them.
namespace velmor::host {

// The integer in the first bytes of `bytes`, which the caller has checked are there.
template <typename Unsigned>
requires std::is_unsigned_v<Unsigned> Unsigned readLittleEndian(std::string_view bytes) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

template <typename Unsigned>
requires std::is_unsigned_v<Unsigned>
void appendLittleEndian(std::string& out, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace velmor::host
