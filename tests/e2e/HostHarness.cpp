#include <memory>

#include "host/RunHost.hpp"
#include "tests/e2e/HarnessFrontEnd.hpp"

// The real host, window and main loop around the harness front end.
int main(int argc, char* argv[]) {
    velmor::host::runHost(argc, argv, [](velmor::bridge::Transport& transport, const std::filesystem::path&) {
        return std::make_unique<velmor::test::HarnessFrontEnd>(transport);
    });
}
