#pragma once

#include <cstddef>
#include <span>

namespace velmor {

// Room for any `long long` with its sign and separators.
inline constexpr std::size_t GROUPED_NUMBER_MAX = 27;

// Writes `value` in decimal with a comma between groups of three digits, the US English way
// (1234567 -> "1,234,567", -1000 -> "-1,000"), to the start of `out`; returns how many characters it
// wrote. Allocates nothing.
std::size_t writeGroupedNumber(long long value, std::span<char, GROUPED_NUMBER_MAX> out);

}  // namespace velmor
