/*
 * Checks how the program's arguments become settings: an optional random seed for the front end
 * and a request for help. Good arguments are compared with the parsed result, and bad ones must
 * raise an exception whose message quotes or explains the fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/CommandLine.hpp"

namespace velmor::host {
namespace {

// An absent seed is an empty optional and not 0, because 0 is itself a seed the user may choose.
TEST(CommandLineTest, NoArgumentsLeaveTheSeedToTheSystem) {
    const CommandLine commandLine = parseCommandLine({});
    EXPECT_FALSE(commandLine.showHelp);
    EXPECT_FALSE(commandLine.frontEnd.randomSeed);
}

TEST(CommandLineTest, ReadsTheSeedOverTheWholeRangeAndTheHelp) {
    // Both ends of the unsigned 64-bit range are accepted, the upper one being
    // 18446744073709551615.
    EXPECT_EQ(parseCommandLine({"--seed=0"}).frontEnd.randomSeed, std::optional<std::uint64_t>(0));
    EXPECT_EQ(parseCommandLine({"--seed=18446744073709551615"}).frontEnd.randomSeed,
              std::optional<std::uint64_t>(UINT64_MAX));
    const CommandLine both = parseCommandLine({"--seed=42", "--help"});
    EXPECT_EQ(both.frontEnd.randomSeed, std::optional<std::uint64_t>(42));
    EXPECT_TRUE(both.showHelp);
    EXPECT_NE(usage().find("--seed=N"), std::string_view::npos);
}

struct BadCommandLine {
    std::vector<std::string> arguments;
    std::string message;  // a part of the message the user sees
};

// Each bad command line becomes a test of its own, so one that is wrongly accepted does not hide
// the others.
class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithAMessageThatNamesTheFault) {
    try {
        parseCommandLine(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// The whole value must be plain digits: signs, a fraction, trailing letters and an empty value are
// refused. 18446744073709551616 is one above the largest seed and must not wrap round to 0. An
// earlier --help does not excuse a later unknown argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(BadCommandLine{{"--seed=abc"}, "not \"abc\""}, BadCommandLine{{"--seed="}, "not \"\""},
                      BadCommandLine{{"--seed=-1"}, "not \"-1\""},
                      BadCommandLine{{"--seed=+1"}, "not \"+1\""},
                      BadCommandLine{{"--seed=12x"}, "not \"12x\""},
                      BadCommandLine{{"--seed=1.5"}, "not \"1.5\""},
                      BadCommandLine{{"--seed=18446744073709551616"}, "from 0 to 18446744073709551615"},
                      BadCommandLine{{"--seed"}, "--seed=42"},
                      BadCommandLine{{"--help", "--sed=1"}, "unknown argument \"--sed=1\""},
                      BadCommandLine{{"save.json"}, "unknown argument \"save.json\""}));

}  // namespace
}  // namespace velmor::host
