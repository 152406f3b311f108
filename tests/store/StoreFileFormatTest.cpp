/*
 * Pins down the exact text that formatStoreFile() produces for a store's JSON value. Most of the
 * checking is a table of values and expected bytes, covering layout, key order, number spelling
 * and escaping. A separate test parses the output again to show that fractions keep their exact
 * value.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/store/StoreFileFormat.hpp"

#include "tests/support/NamedByName.hpp"

namespace velmor::host {
namespace {

using bridge::Json;

struct FormatCase {
    const char* name;
    Json value;
    std::string text;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FormatCase& value, std::ostream* out) {
    *out << value.name;
}

// Scalars are shown as the one member of an object, as they appear in the file.
std::string member(const std::string& text) {
    // Repeats the layout of a one-member object: two spaces of indent and no newline after the
    // closing brace.
    return "{\n  \"v\": " + text + "\n}";
}

// The table tests have their own suite name because GoogleTest does not let a plain TEST share a
// suite with a fixture class.
class StoreFileFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StoreFileFormatTest, WritesTheExactBytes) {
    EXPECT_EQ(formatStoreFile(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoreFileFormatTest,
    ::testing::Values(
        FormatCase{"EmptyObject", Json::object(), "{}"},
        FormatCase{"EmptyContainers",
                   {{"a", Json::array()}, {"b", Json::object()}},
                   "{\n  \"a\": [],\n  \"b\": {}\n}"},
        FormatCase{"NestedMembersInByteOrder",
                   {{"q", {{"radio", 1}, {"power_cell", 2}, {"Zebra", 3}}}},
                   "{\n  \"q\": {\n    \"Zebra\": 3,\n    \"power_cell\": 2,\n    \"radio\": 1\n  }\n}"},
        FormatCase{
            "ArraysOneElementPerLine",
            {{"v", Json::array({1, Json::array({"x"}), {{"k", nullptr}}})}},
            "{\n  \"v\": [\n    1,\n    [\n      \"x\"\n    ],\n    {\n      \"k\": null\n    }\n  ]\n}"},
        FormatCase{"Integer", {{"v", 100}}, member("100")},
        FormatCase{"NegativeInteger", {{"v", -7}}, member("-7")},
        FormatCase{"LargeUnsigned", {{"v", 18446744073709551615ull}}, member("18446744073709551615")},
        FormatCase{"WholeDoubleAsInteger", {{"v", 100.0}}, member("100")},
        FormatCase{"HugeWholeDoubleWithoutExponent", {{"v", 1e21}}, member("1000000000000000000000")},
        FormatCase{"ShortFraction", {{"v", 0.8}}, member("0.8")},
        FormatCase{"BatteryLevel", {{"v", 57.35}}, member("57.35")},
        FormatCase{"ShortestRoundTrip", {{"v", 0.1 + 0.2}}, member("0.30000000000000004")},
        FormatCase{"TinyFraction", {{"v", -1.5e-7}}, member("-1.5e-7")},
        FormatCase{"Booleans", {{"t", true}, {"f", false}}, "{\n  \"f\": false,\n  \"t\": true\n}"},
        FormatCase{"EscapedText",
                   {{"v", "a\"b\\c\n\t\x01/\xC3\xA9"}},
                   member(R"("a\"b\\c\n\t\u0001/)"
                          "\xC3\xA9\"")},
        FormatCase{"EscapedKey", {{"k\"", 1}}, "{\n  \"k\\\"\": 1\n}"},
        FormatCase{"InvalidUtf8Replaced", {{"v", "a\xFF"}}, member("\"a\xEF\xBF\xBD\"")}),
    test::NamedByName());

TEST(StoreFileFormat, FractionsReadBackAsTheSameDouble) {
    // One third has no short decimal form and 2.2250738585072014e-308 is the smallest normal
    // double, so both would show lost digits. The comparison is exact, with no tolerance.
    for (const double value : {57.35, 0.8, 1.0 / 3.0, 2.2250738585072014e-308, 123456.789e-3}) {
        const Json read = Json::parse(formatStoreFile({{"v", value}}));
        EXPECT_EQ(read.at("v").get<double>(), value) << value;
    }
}

}  // namespace
}  // namespace velmor::host
