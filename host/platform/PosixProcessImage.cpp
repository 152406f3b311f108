#include <spawn.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/platform/ProcessImage.hpp"

extern char** environ;

namespace velmor::host::process {

namespace {
constexpr const char* kSelf = "/proc/self/exe";
}

std::filesystem::path executablePath() {
    return std::filesystem::read_symlink(kSelf);
}

void startCopy(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // Resolved in the child before the exec, where it still names this program's file.
    const int error = posix_spawn(&child, kSelf, nullptr, nullptr, argv.data(), environ);
    if (error != 0) throw std::runtime_error(std::string("cannot start a new copy: ") + std::strerror(error));
}

}  // namespace velmor::host::process
