#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// Pictures by path. A picture is read on its first load and stays for the life of the cache, so references
// to it never dangle; a released picture is read again by the next load, into the same object. Relative
// paths are taken from the assets folder.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assets) : assets_(std::move(assets)) {}

    // Throws PictureError when the file is missing or unreadable (nothing is kept; a later load tries again).
    const Texture& load(const std::filesystem::path& path);
    // Lets go of a loaded picture's pixels (Texture::release); nothing happens to a picture never loaded.
    void release(const std::filesystem::path& path);

private:
    std::filesystem::path fileOf(const std::filesystem::path& path) const;

    std::filesystem::path assets_;
    std::map<std::filesystem::path, std::unique_ptr<Texture>> loaded_;
};

}  // namespace velmor::gfx
