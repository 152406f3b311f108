#pragma once

#include <filesystem>
#include <optional>

// The user's base folders as the freedesktop.org rules name them: from their environment variable when it
// holds an absolute path, else below the home folder. Nothing when neither tells.
namespace velmor::host::xdg {

// $XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> dataHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::optional<std::filesystem::path> configHome();

}  // namespace velmor::host::xdg
