#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The running program's own file, and starting another copy of it. Implemented once per operating system.
namespace velmor::host::process {

std::filesystem::path executablePath();
// Starts a new, independent copy of this program with `arguments` (the first is the program name, as
// it was given). Throws std::runtime_error when the system refuses.
void startCopy(const std::vector<std::string>& arguments);

}  // namespace velmor::host::process
