#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Geometry.hpp"

namespace velmor::gfx {

// A picture that cannot be read: missing, unreadable or not a PNG. `what()` names the file.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Texture;

// The fully opaque pixels of a picture frame whose every pixel is fully opaque or fully transparent (pixel
// art), as runs along its rows, in the picture's pixels: laid over at whole pixels, such a frame is copies of
// those runs.
struct OpaqueRuns {
    struct Run {
        int left;
        int right;
    };
    int top = 0;                           // the picture row of the frame's first row
    std::vector<std::uint32_t> rowStarts;  // each row's first run in `runs`, and then their end
    std::vector<Run> runs;
};

// A view of a rectangle of a picture (a whole picture, or one frame of a sprite sheet). Views share the
// one loaded picture; making one reads the area's pixels the first time only (Texture::inkOf).
struct TextureFrame {
    // A frame cut to its ink, with transparent pixels around it (a packed sprite sheet's): the size of the
    // whole frame, and where in it `area` lies. Around `area`, the whole frame is fully transparent.
    struct Trim {
        Point size;
        Point at;

        bool operator==(const Trim&) const = default;
    };

    const Texture* texture = nullptr;
    Rect area;
    std::optional<Trim> trim;

    // The whole frame's size: what a sprite showing it is drawn at unless given a size.
    double width() const { return trim ? trim->size.x : area.width; }
    double height() const { return trim ? trim->size.y : area.height; }
    // The part of `drawn`, where the whole frame is drawn, that `area` fills.
    Rect filledPart(const Rect& drawn) const;
    // The whole frame in the picture's coordinates: `area`, or around a trimmed one the rectangle of its
    // whole size, reaching past the pixels kept.
    Rect untrimmedArea() const;

    // A frame that does not lie entirely inside its picture, or whose picture is released, draws nothing.
    bool drawable() const;
    bool operator==(const TextureFrame&) const = default;
};

// A decoded picture (premultiplied ARGB32), sampled with linear filtering when drawn.
class Texture {
public:
    // Throws PictureError.
    static Texture fromPng(const std::filesystem::path& file);
    // A picture made in memory, ARGB32 or RGB24.
    static Texture fromSurface(CairoSurface surface) { return Texture(std::move(surface)); }

    int width() const { return width_; }
    int height() const { return height_; }
    // What the view's pixels tell its drawing is read here, where views are made (with the picture, or as
    // a scene is built), rather than on the view's first draw in the middle of an animation.
    TextureFrame whole() const { return frame({0, 0, double(width_), double(height_)}); }
    TextureFrame frame(const Rect& area) const {
        inkOf(area);
        return {this, area, std::nullopt};
    }

    cairo_pattern_t* pattern() const { return pattern_.get(); }
    // The pixels as pixman blends them; null while released.
    pixman_image_t* pixels() const { return pixels_.get(); }
    // The same pixels for drawing between pixels (pixmanSamplerOf); null while released.
    pixman_image_t* sampler() const { return sampler_.get(); }

    // Lets go of the pixels of a picture that is not shown for a long while; its size stays, and views of
    // it draw nothing until TextureCache::load reads it again into this same object. The drawing list does
    // not see a picture come back: load it before showing the nodes that use it.
    void release();
    bool resident() const { return surface_ != nullptr; }
    // A picture without alpha, all its pixels fully opaque; not while released.
    bool opaque() const {
        return surface_ && cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_RGB24;
    }
    // Takes the pixels of `read`, the picture read again after a release. What the frames' pixels told
    // (inkOf) is kept when `samePicture` says they are the pixels released, and forgotten otherwise.
    void reload(Texture read, bool samePicture);

    // What a frame's pixels tell its drawing, read the first time for each area (a sprite sheet's frames come
    // back as it animates) and remembered:
    // - `around`: the smallest rectangle of whole pixels holding every pixel that is not fully transparent
    //   among those a linear sampler reads for the area (the area and a pixel around it); empty when there
    //   is none, and the whole of those pixels for a picture without alpha;
    // - `runs`: the area's opaque runs, when the area lies on whole pixels within the picture and is pixel
    //   art whose runs are long enough that copying them beats blending; null otherwise, and valid until
    //   the next call for another area.
    // Nothing while the picture is released.
    struct FrameInk {
        Rect around;
        const OpaqueRuns* runs = nullptr;
    };
    FrameInk inkOf(const Rect& area) const;
    // The smallest rectangle of whole pixels holding every pixel of `area` (on whole pixels) that is not
    // fully opaque: laid over anything at whole pixels, the area shows what lies beneath only there. Empty
    // for a picture without alpha; the whole area, within the picture, while the picture is released.
    Rect seeThroughAround(const Rect& area) const;
    // The smallest rectangle of whole pixels holding every pixel that `area` touches and that is not fully
    // transparent (every one, for a picture without alpha); empty when there is none, or while the picture
    // is released.
    Rect inkWithin(const Rect& area) const;

private:
    explicit Texture(CairoSurface surface);
    // `area` cut to the picture.
    Rect within(const Rect& area) const;
    // The smallest rectangle of whole pixels holding every pixel of `area` that is `wanted`.
    template <typename Wanted>
    Rect pixelsAround(const Rect& area, Wanted wanted) const;
    std::optional<OpaqueRuns> readOpaqueRuns(const Rect& area) const;

    CairoSurface surface_;
    CairoPattern pattern_;
    PixmanImage pixels_;
    PixmanImage sampler_;
    int width_;
    int height_;
    struct Ink {
        Rect area;
        Rect ink;
        std::optional<OpaqueRuns> runs;
    };
    mutable std::vector<Ink> inks_;
    mutable std::size_t lastInk_ = 0;  // the one asked for last
};

}  // namespace velmor::gfx
