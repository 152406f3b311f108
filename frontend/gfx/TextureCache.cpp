#include "frontend/gfx/TextureCache.hpp"

namespace velmor::gfx {

const Texture& TextureCache::load(const std::filesystem::path& path) {
    const std::filesystem::path file = (assets_ / path).lexically_normal();
    auto found = loaded_.find(file);
    if (found == loaded_.end()) {
        found = loaded_.emplace(file, std::make_unique<Texture>(Texture::fromPng(file))).first;
    }
    return *found->second;
}

}  // namespace velmor::gfx
