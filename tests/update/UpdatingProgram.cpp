#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/FrontEnd.hpp"
#include "host/RunHost.hpp"

// The program itself, front end and all, with update settings given on the command line in place of
// the built-in ones: --endpoint URL --key BASE64 --certificates FILE.
int main(int argc, char* argv[]) {
    velmor::host::UpdateSettings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--endpoint") settings.endpoints.emplace_back(argv[i + 1]);
        if (option == "--key") settings.publicKey = argv[i + 1];
        if (option == "--certificates") settings.trustedCertificates = argv[i + 1];
    }
    velmor::host::runHost(
        argc, argv,
        [](velmor::bridge::Transport& transport, const std::filesystem::path& assets) {
            return velmor::bridge::createFrontEnd(transport, assets, {});
        },
        std::move(settings));
}
