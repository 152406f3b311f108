/*
 * Turns a sheet folder into frames and an animation table. load gets the frames from the texture
 * cache, then has readMetadata supply the tags and the rate. The helpers answer with nothing for a
 * bad entry, and a single bad entry rejects the whole metadata in favour of the fallback table,
 * while a bad rate alone costs only the rate.
 */
#include "frontend/sprites/SpriteSheet.hpp"

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace velmor {
namespace {

using Json = nlohmann::json;

// Reads a 1-based frame number. It is taken as 64 bits and range-checked first, so the cast to int
// cannot alter it; 0, 5.0 and "5" all give nothing.
std::optional<int> frameNumber(const Json& tag, const char* key) {
    const auto found = tag.find(key);
    if (found == tag.end() || !found->is_number_integer()) return std::nullopt;
    const auto number = found->get<std::int64_t>();
    if (number < 1 || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

struct NamedTag {
    std::string name;
    AnimationTag tag;
};

std::optional<NamedTag> namedTagOf(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto name = entry.find("name");
    const std::optional<int> from = frameNumber(entry, "from");
    const std::optional<int> to = frameNumber(entry, "to");
    if (name == entry.end() || !name->is_string() || !from || !to || *to < *from) return std::nullopt;
    // Shifts the 1-based range to 0-based with both ends still included: from 5 to 8 becomes 4 to
    // 7.
    return NamedTag{name->get<std::string>(), {*from - 1, *to - 1}};
}

double fpsOf(const Json& metadata) {
    const auto found = metadata.find("fps");
    if (found == metadata.end() || !found->is_number()) return SpriteSheet::DEFAULT_FPS;
    const double fps = found->get<double>();
    return std::isfinite(fps) && fps > 0 ? fps : SpriteSheet::DEFAULT_FPS;
}

}  // namespace

SpriteSheet SpriteSheet::load(gfx::TextureCache& textures, const std::filesystem::path& assets,
                              const std::filesystem::path& folder, const AnimationTable& fallback) {
    // The cache is given the path without `assets`; the metadata below is opened directly and
    // needs it in front.
    std::vector<gfx::TextureFrame> frames =
        textures.loadSheet(folder / "main.png", FRAME_WIDTH, FRAME_HEIGHT);
    std::optional<SheetAnimations> animations = readMetadata(assets / folder / "main.json");
    if (!animations) animations = SheetAnimations{fallback, DEFAULT_FPS};
    return SpriteSheet{std::move(frames), std::move(*animations)};
}

std::optional<SheetAnimations> SpriteSheet::readMetadata(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // fails the next check.
    const Json metadata = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!metadata.is_object()) return std::nullopt;
    const auto tags = metadata.find("tags");
    if (tags == metadata.end() || !tags->is_array()) return std::nullopt;

    SheetAnimations result;
    for (const Json& entry : *tags) {
        std::optional<NamedTag> named = namedTagOf(entry);
        if (!named) return std::nullopt;
        result.animations.insert_or_assign(std::move(named->name), named->tag);
    }
    result.fps = fpsOf(metadata);
    return result;
}

}  // namespace velmor
