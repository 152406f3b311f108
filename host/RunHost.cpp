#include "host/RunHost.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "host/platform/ProcessImage.hpp"

namespace velmor::host {

namespace {
constexpr int FAILURE = 1;

int runToEnd(int argc, char* argv[], const FrontEndFactory& makeFrontEnd, UpdateSettings updateSettings) {
    const std::vector<std::string> commandLine(argv, argv + argc);
    std::unique_ptr<Host> host;
    try {
        host = std::make_unique<Host>(makeFrontEnd, std::move(updateSettings),
                                      std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "velmor: start-up failed: " << error.what() << '\n';
        return STARTUP_FAILURE_STATUS;
    }

    ExitReason reason = ExitReason::Closed;
    try {
        reason = host->run();
    } catch (const std::exception& error) {
        std::cerr << "velmor: " << error.what() << '\n';
        host.reset();
        return FAILURE;
    }
    host.reset();

    if (reason == ExitReason::Restart) {
        try {
            process::startCopy(commandLine);
        } catch (const std::exception& error) {
            std::cerr << "velmor: restart failed: " << error.what() << '\n';
            return FAILURE;
        }
    }
    return 0;
}

}  // namespace

void runHost(int argc, char* argv[], const FrontEndFactory& makeFrontEnd, UpdateSettings updateSettings) {
    const int status = runToEnd(argc, argv, makeFrontEnd, std::move(updateSettings));
    // The keyboard watcher thread is never joined: it waits on its own X connection for the life of the
    // process. Ending here, after the orderly shutdown, keeps the libraries' exit-time destructors from
    // tearing down what that thread is still using.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace velmor::host
