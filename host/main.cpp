/*
 * Reads the command line, then runs the host with a callback that builds the front end from the
 * parsed options.
 */
#include "bridge/FrontEnd.hpp"
#include "common/LargeBlocks.hpp"
#include "host/CommandLine.hpp"
#include "host/RunHost.hpp"

int main(int argc, char* argv[]) {
    velmor::returnLargeBlocksWhenFreed();
    const velmor::host::CommandLine commandLine = velmor::host::commandLineOrExit(argc, argv);
    // The callback holds a reference into commandLine, so it must not be called after main
    // returns.
    velmor::host::runHost(argc, argv,
                          [&options = commandLine.frontEnd](velmor::bridge::Transport& transport,
                                                            const std::filesystem::path& assets) {
                              return velmor::bridge::createFrontEnd(transport, assets, options);
                          });
}
