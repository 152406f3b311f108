/*
 * Turns the program's arguments into a CommandLine, or ends the process with a text for the user.
 * `parseCommandLine` only reports, by return value or exception; printing and exiting are left to
 * `commandLineOrExit`, so the parsing can be called without ending the process.
 */
#include "host/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "host/RunHost.hpp"

namespace velmor::host {

namespace {

constexpr std::string_view SEED_OPTION = "--seed=";

std::uint64_t parseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the end
    // check. "-1" and 18446744073709551616 are caught by the error code, the latter as out of
    // range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("--seed wants a whole number from 0 to " +
                                    std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not \"" +
                                    std::string(text) + "\"");
    }
    return seed;
}

}  // namespace

std::string_view usage() {
    return "Usage: velmor [--seed=N]\n"
           "\n"
           "Velmor, a desktop companion game: while you type anywhere, the girl walks down a rainy street.\n"
           "\n"
           "Options:\n"
           "  --seed=N   seeds the game's random numbers with N (0 to 18446744073709551615), so that its\n"
           "             encounters, enemies, dialogues and battle outcomes repeat from run to run; meant\n"
           "             for tests\n"
           "  --help     shows this text\n";
}

// Arguments are read to the end even after --help, so an unknown one later still throws. Of
// several seeds the last wins.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    for (const std::string& argument : arguments) {
        const std::string_view option = argument;
        if (option == "--help" || option == "-h") {
            commandLine.showHelp = true;
        } else if (option.starts_with(SEED_OPTION)) {
            // "--seed=" leaves an empty text, which `parseSeed` refuses.
            commandLine.frontEnd.randomSeed = parseSeed(option.substr(SEED_OPTION.size()));
        } else if (option == "--seed") {
            // The bare word lacks the "=" of SEED_OPTION and would otherwise be reported as
            // unknown.
            throw std::invalid_argument("--seed needs its number, as in --seed=42");
        } else {
            throw std::invalid_argument("unknown argument \"" + argument + "\"");
        }
    }
    return commandLine;
}

CommandLine commandLineOrExit(int argc, char* argv[]) {
    CommandLine commandLine;
    try {
        // Skips the program's path; the min keeps the range empty and valid when argc is 0.
        commandLine = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "velmor: " << error.what() << "\n\n" << usage();
        std::exit(STARTUP_FAILURE_STATUS);
    }
    if (commandLine.showHelp) {
        std::cout << usage();
        std::exit(0);
    }
    return commandLine;
}

}  // namespace velmor::host
