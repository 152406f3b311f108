#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// Pictures by path. A picture is read on its first load and stays loaded for the life of the cache, so
// references to it never dangle. Relative paths are taken from the assets folder.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assets) : assets_(std::move(assets)) {}

    // Throws PictureError when the file is missing or unreadable (nothing is kept; a later load tries again).
    const Texture& load(const std::filesystem::path& path);

private:
    std::filesystem::path assets_;
    std::map<std::filesystem::path, std::unique_ptr<Texture>> loaded_;
};

}  // namespace velmor::gfx
