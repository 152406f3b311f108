#include <spawn.h>
#include <stdlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "host/update/InstallerHandOff.hpp"

extern char** environ;

namespace velmor::host::installer {

std::filesystem::path createPrivateFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("failed to create temporary directory");
    }
    return pattern;
}

void start(const std::filesystem::path& installer, InstallerKind, const std::vector<std::string>&) {
    // Straight to the program, without a shell: the path is one argument whatever it holds.
    std::string opener = "xdg-open";
    std::string path = installer.string();
    char* argv[] = {opener.data(), path.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        throw std::runtime_error("could not start the desktop's package opener (xdg-open): " +
                                 std::string(std::strerror(error)));
    }
}

}  // namespace velmor::host::installer
