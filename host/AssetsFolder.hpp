#pragma once

#include <filesystem>

namespace velmor::host {

// Where the front end's assets are, found from the folder that holds the program and never from the
// current folder: the "assets" folder beside the program (a build tree links one there), else the
// installed one, `installedAssets` relative to the program's folder. Throws std::runtime_error naming
// both places when neither is a folder.
std::filesystem::path findAssetsFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& installedAssets);

// The running program's assets, installed under the data folder the build was configured with.
std::filesystem::path assetsFolder();

}  // namespace velmor::host
