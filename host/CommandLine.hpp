#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/FrontEnd.hpp"

namespace velmor::host {

// What the program's own arguments ask for.
struct CommandLine {
    bool showHelp = false;
    bridge::FrontEndOptions frontEnd;
};

// The text of --help.
std::string_view usage();

// Reads the program's arguments (those after its path). Throws std::invalid_argument, with a message
// for the user, for an argument it does not know or an option's bad value.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// `parseCommandLine` over main's arguments. Answers --help on the standard output and a bad command
// line on the standard error stream, then ends the process (with status 0, or 101 as any other
// start-up failure).
CommandLine commandLineOrExit(int argc, char* argv[]);

}  // namespace velmor::host
