#include <cstdlib>

#include "host/platform/DataFolder.hpp"

namespace velmor::host {

namespace {

constexpr const char* APP_IDENTIFIER = "com.velmor.app";

// Relative values are ignored, as the XDG base directory rules ask.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> dataFolder() {
    if (auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / APP_IDENTIFIER;
    if (auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "share" / APP_IDENTIFIER;
    return std::nullopt;
}

}  // namespace velmor::host
