#include "host/AssetsFolder.hpp"

#include "host/platform/ProcessImage.hpp"

namespace velmor::host {

std::filesystem::path assetsFolder() {
    std::error_code error;
    const auto program = process::executablePath();
    auto beside = program.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside;
    return VELMOR_INSTALL_ASSETS_DIR;
}

}  // namespace velmor::host
