/*
 * Maps normalised file paths to loaded pictures and, separately, to packed sprite sheets. A first
 * request reads the file and stores the result, and later ones return the stored object. Textures
 * sit behind unique pointers, so their addresses hold while map entries are built and moved. File
 * stamps decide whether a picture read again after a release may keep its remembered ink.
 */
#include "frontend/gfx/TextureCache.hpp"

#include <system_error>

#include "frontend/gfx/SheetPacking.hpp"

namespace velmor::gfx {

const Texture& TextureCache::load(const std::filesystem::path& path) {
    const std::filesystem::path file = fileOf(path);
    auto found = loaded_.find(file);
    if (found == loaded_.end()) {
        auto [picture, stamp] = read(file);
        found = loaded_.emplace(file, Loaded{std::make_unique<Texture>(std::move(picture)), stamp}).first;
    } else if (Loaded& known = found->second; !known.texture->resident()) {
        auto [picture, stamp] = read(file);
        // Two missing stamps compare equal, so `stamp` must be tested as well: an unknown state
        // never counts as the same picture.
        known.texture->reload(std::move(picture), stamp && stamp == known.stamp);
        known.stamp = stamp;
    }
    return *found->second.texture;
}

const std::vector<TextureFrame>& TextureCache::loadSheet(const std::filesystem::path& path, int frameWidth,
                                                         int frameHeight) {
    const std::filesystem::path file = fileOf(path);
    auto found = sheets_.find(file);
    if (found == sheets_.end()) {
        PackedSheet packed = packSheet(Texture::fromPng(file), frameWidth, frameHeight);
        Sheet sheet{std::make_unique<Texture>(std::move(packed.picture)), {}};
        sheet.frames.reserve(packed.frames.size());
        for (const PackedSheet::Frame& frame : packed.frames) {
            // The view points to the texture and not to `sheet`, so it stays valid when `sheet` is
            // moved into the map.
            TextureFrame view = sheet.picture->frame(frame.area);
            view.trim = frame.trim;
            sheet.frames.push_back(view);
        }
        found = sheets_.emplace(file, std::move(sheet)).first;
    }
    return found->second.frames;
}

void TextureCache::release(const std::filesystem::path& path) {
    if (const auto found = loaded_.find(fileOf(path)); found != loaded_.end()) {
        found->second.texture->release();
    }
}

std::filesystem::path TextureCache::fileOf(const std::filesystem::path& path) const {
    // Normalising makes "a/../b.png" and "b.png" one key. An absolute `path` replaces the assets
    // folder when joined.
    return (assets_ / path).lexically_normal();
}

std::pair<Texture, std::optional<TextureCache::FileStamp>> TextureCache::read(
    const std::filesystem::path& file) {
    // Stamps are taken on both sides of the read, so a file written meanwhile gets no stamp and
    // its next reload forgets the ink.
    const std::optional<FileStamp> before = stampOf(file);
    Texture picture = Texture::fromPng(file);
    const std::optional<FileStamp> after = stampOf(file);
    return {std::move(picture), before == after ? after : std::nullopt};
}

std::optional<TextureCache::FileStamp> TextureCache::stampOf(const std::filesystem::path& file) {
    // With an error code these calls report failure instead of throwing, so a file without a stamp
    // can still load.
    std::error_code failed;
    FileStamp stamp{std::filesystem::file_size(file, failed), {}};
    if (failed) return std::nullopt;
    stamp.written = std::filesystem::last_write_time(file, failed);
    if (failed) return std::nullopt;
    return stamp;
}

}  // namespace velmor::gfx
