/*
 * Formats an integer by writing its plain digits to a scratch array, then copying them out with
 * commas between.
 */
#include "frontend/ui/GroupedNumber.hpp"

#include <array>
#include <charconv>

namespace velmor {

std::size_t writeGroupedNumber(long long value, std::span<char, GROUPED_NUMBER_MAX> out) {
    // The longest value is a sign and 19 digits, so to_chars cannot run out of room.
    std::array<char, 20> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const char* first = digits.data();
    std::size_t written = 0;
    if (*first == '-') out[written++] = *first++;
    const auto count = static_cast<std::size_t>(end - first);
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes wherever a multiple of three digits remains: 1234567 has 7, so before i = 1
        // and i = 4.
        if (i > 0 && (count - i) % 3 == 0) out[written++] = ',';
        out[written++] = first[i];
    }
    return written;
}

}  // namespace velmor
