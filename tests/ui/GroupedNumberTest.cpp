/*
 * Checks the comma grouping around the lengths where a comma appears, for both signs and for the
 * lowest long long.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "frontend/ui/GroupedNumber.hpp"

namespace velmor::test {
namespace {

std::string grouped(long long value) {
    std::array<char, GROUPED_NUMBER_MAX> out;
    // The returned length ends the string, so the buffer needs no terminator.
    return {out.data(), writeGroupedNumber(value, out)};
}

TEST(GroupedNumberTest, PutsACommaBetweenGroupsOfThreeDigits) {
    // LLONG_MIN has no positive counterpart in long long, so plain negation would overflow on it.
    const std::array<std::pair<long long, const char*>, 9> table{{
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1000, "-1,000"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    }};
    for (const auto& [value, text] : table) EXPECT_EQ(grouped(value), text) << value;
}

}  // namespace
}  // namespace velmor::test
