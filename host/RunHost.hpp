#pragma once

#include "host/Host.hpp"

namespace velmor::host {

// The exit status of a start-up that failed.
constexpr int STARTUP_FAILURE_STATUS = 101;

// The whole life of the program: start-up, the main loop, the orderly shutdown, and for a restart a new
// copy with the same command line. Ends the process with its exit status: 0 after an orderly end, 101
// when start-up fails (reported on the standard error stream, no dialog).
// The update settings are the built-in ones; tests hand in their own.
[[noreturn]] void runHost(int argc, char* argv[], const FrontEndFactory& makeFrontEnd,
                          UpdateSettings updateSettings = UpdateSettings::builtIn());

}  // namespace velmor::host
