/*
 * Finds the XDG base folders from the environment, read anew on each call: the folder's own
 * variable first, then a default below HOME, else nothing. Whether the folder exists is not
 * checked.
 */
#include "host/platform/XdgFolders.hpp"

#include <cstdlib>

namespace velmor::host::xdg {

namespace {

// Relative values are ignored, as the rules ask.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> baseFolder(const char* variable,
                                                const std::filesystem::path& belowHome) {
    // With XDG_DATA_HOME=data and HOME=/home/a, the relative value is passed over and dataHome
    // gives /home/a/.local/share.
    if (auto folder = absoluteFromEnvironment(variable)) return folder;
    if (auto home = absoluteFromEnvironment("HOME")) return *home / belowHome;
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> dataHome() {
    return baseFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> configHome() {
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace velmor::host::xdg
