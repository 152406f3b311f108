#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/gfx/Texture.hpp"
#include "frontend/gfx/TextureCache.hpp"

namespace velmor {

// A named range of sheet frames, 0-based, both ends included.
struct AnimationTag {
    int start = 0;
    int end = 0;

    int frameCount() const { return end - start + 1; }
    bool operator==(const AnimationTag&) const = default;
};

using AnimationTable = std::map<std::string, AnimationTag, std::less<>>;

// The animations of a sheet: its tag table and the rate all its frames share.
struct SheetAnimations {
    AnimationTable animations;
    double fps = 6;
};

// One row of 192 x 96 frames in "<folder>/main.png" with its metadata "<folder>/main.json" beside it.
//
//   SpriteSheet sheet = SpriteSheet::load(textures, assets, "character/gal", GIRL_FALLBACK);
//   sprite.setFrame(sheet.frames.at(sheet.animations.animations.at("idle").start));
//
// The metadata names frame ranges 1-based ({"tags": [{"name": "idle", "from": 5, "to": 8}], "fps": 6});
// every other field is ignored. A later tag with the same name replaces an earlier one.
struct SpriteSheet {
    static constexpr int FRAME_WIDTH = 192;
    static constexpr int FRAME_HEIGHT = 96;
    static constexpr double DEFAULT_FPS = 6;

    // The frames come through the cache, packed, left to right; columns beyond the last whole frame are
    // ignored (throws gfx::PictureError when the picture cannot be read). The metadata is read again on
    // every load. Unusable metadata gives `fallback` at the default rate.
    static SpriteSheet load(gfx::TextureCache& textures, const std::filesystem::path& assets,
                            const std::filesystem::path& folder, const AnimationTable& fallback);

    // Nothing when the file is missing, unreadable or not JSON, or when its tags cannot be walked: no
    // `tags` list, or an entry without a text `name` and whole `from` and `to` with 1 <= from <= to.
    // A missing, zero or negative `fps` gives the default rate; the tags still count.
    static std::optional<SheetAnimations> readMetadata(const std::filesystem::path& file);

    std::vector<gfx::TextureFrame> frames;
    SheetAnimations animations;
};

}  // namespace velmor
