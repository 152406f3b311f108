/*
 * Locates the assets by trying two candidate folders in order, both based on the running
 * executable's folder.
 */
#include "host/AssetsFolder.hpp"

#include <stdexcept>

#include "host/platform/ProcessImage.hpp"

namespace velmor::host {

std::filesystem::path findAssetsFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& installedAssets) {
    const auto beside = programFolder / "assets";
    // Folds ".." by text alone: "/usr/bin" with "../share/velmor" gives "/usr/share/velmor".
    const auto installed = (programFolder / installedAssets).lexically_normal();
    for (const auto& candidate : {beside, installed}) {
        // With the error code, a candidate that cannot be examined counts as missing instead of
        // throwing, so the next is still tried.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    throw std::runtime_error("the assets folder is missing: neither " + beside.string() + " nor " +
                             installed.string() + " exists");
}

std::filesystem::path assetsFolder() {
    return findAssetsFolder(process::executablePath().parent_path(), VELMOR_INSTALLED_ASSETS);
}

}  // namespace velmor::host
