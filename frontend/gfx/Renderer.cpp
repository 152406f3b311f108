#include "frontend/gfx/Renderer.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace velmor::gfx {

namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

const cairo_matrix_t IDENTITY = {1, 0, 0, 1, 0, 0};

bool holdsLayers(const LayerPrefix& prefix) {
    return std::ranges::any_of(prefix, [](const LayerLevel& level) { return level.count > 0; });
}

}  // namespace

Renderer::Renderer(int width, int height)
    : width_(width),
      height_(height),
      canvas_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(canvas_.get())),
      drawnOverKept_(width, height),
      cover_(width, height) {
    if (cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make the canvas");
    // Hard pixel edges for every shape, as in the pictures.
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_NONE);
    keptLayers_.resize(static_cast<std::size_t>(strideBytes() / 4) * static_cast<std::size_t>(height_));
    clear();
}

std::uint32_t* Renderer::data() {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas_.get()));
}

// One black row, copied down: a copy runs much faster than a fill with a 32-bit pattern.
void Renderer::clear() {
    std::uint32_t* pixels = data();
    const std::size_t words = static_cast<std::size_t>(strideBytes() / 4);
    std::fill_n(pixels, words, OPAQUE_BLACK);
    for (int row = 1; row < height_; ++row) std::memcpy(pixels + row * words, pixels, words * 4);
}

bool Renderer::render(const Node& root) {
    if (&root == lastRoot_ && root.drawingStamp() == lastRootStamp_) return false;
    cairo_surface_flush(canvas_.get());
    if (drawsAsLayers(root)) {
        paintLayers(root);
    } else {
        if (!painter_.coversTarget(root, cover_)) clear();
        kept_.clear();
        layers_.forget();
        cairo_surface_mark_dirty(canvas_.get());
        painter_.paint(context_.get(), root, IDENTITY, 1.0);
    }
    cairo_surface_flush(canvas_.get());
    lastRoot_ = &root;
    lastRootStamp_ = root.drawingStamp();
    return true;
}

void Renderer::paintLayers(const Node& root) {
    if (&root != lastRoot_) layers_.forget();
    layers_.unchangedFromBottom(root, unchanged_);
    const bool restored = restoreKept(root);
    cairo_surface_mark_dirty(canvas_.get());
    if (restored) {
        paintBetween(root, kept_, unchanged_, 0);
    } else {
        paintBelow(root, unchanged_, 0);
    }
    if (restored ? kept_ != unchanged_ : holdsLayers(unchanged_)) {
        cairo_surface_flush(canvas_.get());
        std::memcpy(keptLayers_.data(), data(), keptLayers_.size() * 4);
        kept_ = unchanged_;
        keptCoversCanvas_ = !keptOnBlack_ && painter_.layersCoverTarget(root, kept_[0].count, cover_);
    }
    // Where they drew matters only over kept layers: it is what restoring them copies back.
    drawnOverKept_.clear();
    paintAbove(root, unchanged_, 0, kept_.empty() ? nullptr : &drawnOverKept_);
    layers_.record(root, unchanged_);
}

// Kept layers drawn over an earlier frame hold its pixels wherever they leave the canvas as it was: they are
// restored only where they cover the canvas themselves, as a street's backdrop does, or while a cover lays
// opaque pixels over all of those again. Only the last is asked on every frame that restores them.
bool Renderer::restoreKept(const Node& root) {
    std::optional<bool> covered;
    const auto coversCanvas = [&] {
        if (!covered) covered = painter_.coversTarget(root, cover_);
        return *covered;
    };
    if (!kept_.empty() && liesUnder(kept_, unchanged_) &&
        (keptOnBlack_ || keptCoversCanvas_ || coversCanvas())) {
        copyBoxes(drawnOverKept_, keptLayers_.data(), data(), strideBytes() / 4);
        return true;
    }
    keptOnBlack_ = !coversCanvas();
    if (keptOnBlack_) clear();
    kept_.clear();
    return false;
}

// Each layer of a plain group in place is drawn as if alone on what lies below it.
void Renderer::paintRange(const Node& group, std::size_t first, std::size_t end, DrawnBoxes* drawn) {
    for (std::size_t i = first; i < end; ++i)
        painter_.paint(context_.get(), group.childAt(i), IDENTITY, 1.0, drawn);
}

void Renderer::paintBelow(const Node& group, const LayerPrefix& prefix, std::size_t level) {
    const std::size_t count = prefix[level].count;
    paintRange(group, 0, count, nullptr);
    if (level + 1 < prefix.size()) paintBelow(group.childAt(count), prefix, level + 1);
}

void Renderer::paintAbove(const Node& group, const LayerPrefix& prefix, std::size_t level,
                          DrawnBoxes* drawn) {
    std::size_t next = prefix[level].count;
    if (level + 1 < prefix.size()) paintAbove(group.childAt(next++), prefix, level + 1, drawn);
    paintRange(group, next, group.childCount(), drawn);
}

void Renderer::paintBetween(const Node& group, const LayerPrefix& from, const LayerPrefix& to,
                            std::size_t level) {
    const std::size_t had = from[level].count;
    const std::size_t wanted = to[level].count;
    const bool fromGoesDeeper = level + 1 < from.size();
    if (fromGoesDeeper && had == wanted) {
        paintBetween(group.childAt(had), from, to, level + 1);
        return;
    }
    std::size_t next = had;
    if (fromGoesDeeper) paintAbove(group.childAt(next++), from, level + 1, nullptr);
    paintRange(group, next, wanted, nullptr);
    if (level + 1 < to.size()) paintBelow(group.childAt(wanted), to, level + 1);
}

const std::uint32_t* Renderer::pixels() const {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(canvas_.get()));
}

int Renderer::strideBytes() const {
    return cairo_image_surface_get_stride(canvas_.get());
}

void Renderer::writePng(const std::filesystem::path& file) const {
    const cairo_status_t status = cairo_surface_write_to_png(canvas_.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

}  // namespace velmor::gfx
