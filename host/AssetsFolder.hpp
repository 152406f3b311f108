#pragma once

#include <filesystem>

namespace velmor::host {

// The front end's assets: the "assets" folder beside the program (the build tree links one there) when
// it exists, else the installed one.
std::filesystem::path assetsFolder();

}  // namespace velmor::host
