#include "frontend/gfx/TextureCache.hpp"

namespace velmor::gfx {

const Texture& TextureCache::load(const std::filesystem::path& path) {
    const std::filesystem::path file = fileOf(path);
    auto found = loaded_.find(file);
    if (found == loaded_.end()) {
        found = loaded_.emplace(file, std::make_unique<Texture>(Texture::fromPng(file))).first;
    } else if (!found->second->resident()) {
        *found->second = Texture::fromPng(file);
    }
    return *found->second;
}

void TextureCache::release(const std::filesystem::path& path) {
    if (const auto found = loaded_.find(fileOf(path)); found != loaded_.end()) found->second->release();
}

std::filesystem::path TextureCache::fileOf(const std::filesystem::path& path) const {
    return (assets_ / path).lexically_normal();
}

}  // namespace velmor::gfx
