/*
 * Puts the application identifier below the XDG data home, as in
 * /home/a/.local/share/com.velmor.app, without creating anything on disk.
 */
#include "host/platform/DataFolder.hpp"
#include "host/platform/XdgFolders.hpp"

namespace velmor::host {

namespace {
constexpr const char* APP_IDENTIFIER = "com.velmor.app";
}

std::optional<std::filesystem::path> dataFolder() {
    auto dataHome = xdg::dataHome();
    if (!dataHome) return std::nullopt;
    return *dataHome / APP_IDENTIFIER;
}

}  // namespace velmor::host
