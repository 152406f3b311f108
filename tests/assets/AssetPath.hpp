#pragma once

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmor::test {

// A file under the repository's assets folder, as the game loads it.
inline std::filesystem::path assetPath(std::string_view relative) {
    return std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / relative;
}

// A test name made from an asset's path ("items/pc.png" -> "items_pc_png").
inline std::string testNameOf(std::string_view relative) {
    std::string name(relative);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Names each case of a table of assets after its `path`.
struct NamedByPath {
    template <typename Param>
    std::string operator()(const Param& info) const {
        return testNameOf(info.param.path);
    }
};

}  // namespace velmor::test
