#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// Pictures by path. A picture is read on its first load and stays for the life of the cache, so references
// to it never dangle; a released picture is read again by the next load, into the same object, which keeps
// what it learnt of its frames when the file has not changed. Relative paths are taken from the assets
// folder.
//
// Sprite sheets are kept apart, packed (SheetPacking.hpp), and stay for the life of the cache; a sheet's file
// loaded as a picture too is read again and kept whole beside it.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assets) : assets_(std::move(assets)) {}

    // Throws PictureError when the file is missing or unreadable (nothing is kept; a later load tries again).
    const Texture& load(const std::filesystem::path& path);
    // The frames of `frameWidth` x `frameHeight` along the top of a sprite sheet, packed: each draws as the
    // sheet's frame does. Read on the first call for the path; throws as `load` does.
    const std::vector<TextureFrame>& loadSheet(const std::filesystem::path& path, int frameWidth,
                                               int frameHeight);
    // Lets go of a loaded picture's pixels (Texture::release); nothing happens to a picture never loaded.
    void release(const std::filesystem::path& path);

private:
    // A file is taken to hold the picture read before while its size and last write are those it had then.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const FileStamp&) const = default;
    };
    struct Loaded {
        std::unique_ptr<Texture> texture;
        std::optional<FileStamp> stamp;  // none when it could not be asked, or changed while read
    };

    std::filesystem::path fileOf(const std::filesystem::path& path) const;
    // The picture in `file`, and the file's stamp when it did not change while it was read.
    static std::pair<Texture, std::optional<FileStamp>> read(const std::filesystem::path& file);
    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);

    struct Sheet {
        std::unique_ptr<Texture> picture;
        std::vector<TextureFrame> frames;
    };

    std::filesystem::path assets_;
    std::map<std::filesystem::path, Loaded> loaded_;
    std::map<std::filesystem::path, Sheet> sheets_;
};

}  // namespace velmor::gfx
