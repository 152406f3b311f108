#pragma once

#include <filesystem>
#include <optional>

namespace velmor::host {

// The per-user folder that holds the save file, named after the application identifier; nothing when
// the system does not tell where the user's data lives. The folder itself may not exist yet.
std::optional<std::filesystem::path> dataFolder();

}  // namespace velmor::host
