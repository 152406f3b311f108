#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "host/update/InstallerFormat.hpp"

// Handing a verified installer to the system. Implemented once per operating system.
namespace velmor::host::installer {

// A new folder only this user can enter, in the system's temporary folder, named `prefix` and a
// random ending. Throws std::runtime_error when it cannot be made.
std::filesystem::path createPrivateFolder(std::string_view prefix);

// Windows: starts the installer through the shell with its command line (msiexec for a package).
// Linux: hands the package to the desktop's opener, `xdg-open` from PATH, as its one argument.
// Throws std::runtime_error when the system refuses; does not wait for the installer.
void start(const std::filesystem::path& installer, InstallerKind kind,
           const std::vector<std::string>& programArguments);

}  // namespace velmor::host::installer
