#include <spawn.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "host/platform/ProcessImage.hpp"

extern char** environ;

namespace velmor::host::process {

namespace {
constexpr const char* SELF = "/proc/self/exe";
// What the link adds once the file was replaced under the running program, as an update does.
constexpr std::string_view REPLACED_MARK = " (deleted)";
}  // namespace

// The path, not the file: after an update it names the new program.
std::filesystem::path executablePath() {
    std::string path = std::filesystem::read_symlink(SELF).string();
    std::error_code error;
    if (path.ends_with(REPLACED_MARK) && !std::filesystem::exists(path, error))
        path.resize(path.size() - REPLACED_MARK.size());
    return path;
}

void startCopy(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // Resolved in the child before the exec, where it still names this program's file.
    const int error = posix_spawn(&child, SELF, nullptr, nullptr, argv.data(), environ);
    if (error != 0) throw std::runtime_error(std::string("cannot start a new copy: ") + std::strerror(error));
}

}  // namespace velmor::host::process
