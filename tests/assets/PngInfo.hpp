#pragma once

#include <filesystem>
#include <optional>

namespace velmor::test {

// What the game needs to know of a PNG file without decoding it.
struct PngInfo {
    int width = 0;
    int height = 0;
    bool transparency = false;  // an alpha channel, or a palette with transparent entries
};

// Reads the header chunks; nothing when the file is missing or not a PNG.
std::optional<PngInfo> readPngInfo(const std::filesystem::path& path);

}  // namespace velmor::test
