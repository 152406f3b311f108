#include "frontend/gfx/Renderer.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

const cairo_matrix_t IDENTITY = {1, 0, 0, 1, 0, 0};

bool holdsLayers(const LayerPrefix& prefix) {
    return std::ranges::any_of(prefix, [](const LayerLevel& level) { return level.count > 0; });
}

// Each layer above `prefix` from its level `level`, whose group is `group`, bottom to top, up to layer `end`
// of that group.
template <typename Visit>
void forEachAbove(const Node& group, const LayerPrefix& prefix, std::size_t level, std::size_t end,
                  const Visit& visit) {
    std::size_t next = prefix[level].count;
    if (level + 1 < prefix.size()) {
        const Node& inner = group.childAt(next++);
        forEachAbove(inner, prefix, level + 1, inner.childCount(), visit);
    }
    for (std::size_t i = next; i < end; ++i) visit(group.childAt(i));
}

}  // namespace

Renderer::Renderer(int width, int height)
    : width_(width),
      height_(height),
      canvas_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(canvas_.get())),
      betweenDrawn_(width, height),
      middle_{DrawnBoxes(width, height), DrawnBoxes(width, height)},
      scratch_(width, height),
      cover_(width, height) {
    if (cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make the canvas");
    // Hard pixel edges for every shape, as in the pictures.
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_NONE);
    clear();
}

std::uint32_t* Renderer::data() {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas_.get()));
}

// One black row, copied down: a copy runs much faster than a fill with a 32-bit pattern.
void Renderer::clear() {
    // Writes past Cairo: render() flushes the surface before this runs and marks it dirty before
    // drawing again.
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
        kept_.layers.clear();
        base_.layers.clear();
        layers_.forget();
        cairo_surface_mark_dirty(canvas_.get());
        paintLayer(root);
    }
    cairo_surface_flush(canvas_.get());
    lastRoot_ = &root;
    lastRootStamp_ = root.drawingStamp();
    return true;
}

void Renderer::paintLayers(const Node& root) {
    if (&root != lastRoot_) layers_.forget();
    layers_.unchangedFromBottom(root, unchanged_);
    coversCanvas_.reset();
    bool restore = holds(kept_, root);
    if (!restore && holds(base_, root)) {
        // Laid back where the layers between them drew too.
        std::swap(kept_, base_);
        base_.layers.clear();
        for (const PixelBox& box : betweenDrawn_.boxes()) middleDrawn().add(box);
        restore = true;
    }
    const std::size_t steadyFrom = layers_.unchangedFromTop(root);
    if (restore && sameLayers(kept_.layers, unchanged_) && steadyFrom == top_.first() &&
        steadyFrom > unchanged_[0].count) {
        paintUnderSteadyTop(root);
    } else {
        if (!restore) {
            keptOnBlack_ = !coversCanvas(root);
            if (keptOnBlack_) clear();
            kept_.layers.clear();
            base_.layers.clear();
        }
        paintWhole(root, restore, steadyFrom);
    }
    layers_.record(root, unchanged_);
}

// Kept layers drawn over an earlier frame hold its pixels wherever they leave the canvas as it was: they are
// laid back only where they cover the canvas themselves, as a street's backdrop does, or while a cover lays
// opaque pixels over all of those again. Only the last is asked on every frame that lays them back.
bool Renderer::holds(const Snapshot& snapshot, const Node& root) {
    return !snapshot.layers.empty() && liesUnder(snapshot.layers, unchanged_) &&
           (keptOnBlack_ || snapshot.coversCanvas || coversCanvas(root));
}

bool Renderer::coversCanvas(const Node& root) {
    if (!coversCanvas_) coversCanvas_ = painter_.coversTarget(root, cover_);
    return *coversCanvas_;
}

void Renderer::paintWhole(const Node& root, bool restore, std::size_t steadyFrom) {
    if (restore) layKeptBack(top_.parts());
    cairo_surface_mark_dirty(canvas_.get());
    if (restore) {
        paintBetween(root, kept_.layers, unchanged_, 0);
    } else {
        paintBelow(root, unchanged_, 0);
    }
    if (restore ? !sameLayers(kept_.layers, unchanged_) : holdsLayers(unchanged_)) keepCanvas(root, restore);
    paintAbove(root, unchanged_, 0);
    // The top holds no layer the bottom part goes into, and no more layers than a part can name.
    const std::size_t layers = root.childCount();
    const std::size_t topFrom = std::max({steadyFrom, std::min(unchanged_[0].count + 1, layers),
                                          layers - std::min(layers, SteadyTop::MOST_LAYERS)});
    recordReach(root, topFrom);
}

// The layers new to the snapshot were drawn the last time as they are now, above the kept ones: within what
// laying those back covers. A snapshot left over from the same base (the girl's last picture) differs from
// the canvas only there and where the layers between them drew when it was taken.
void Renderer::keepCanvas(const Node& root, bool overKept) {
    cairo_surface_flush(canvas_.get());
    const int stride = strideBytes() / 4;
    const auto copyWhole = [&] {
        kept_.pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_));
        std::memcpy(kept_.pixels.data(), data(), kept_.pixels.size() * 4);
    };
    if (overKept) {
        std::swap(kept_, base_);
        DrawnBoxes& between = scratch_;
        between = middleDrawn();
        for (const SteadyTop::Part& part : top_.parts()) between.add(part.box);
        // Box by box only while that copies less than the whole canvas.
        if (!kept_.pixels.empty() && kept_.over == base_.taken &&
            betweenDrawn_.area() + between.area() < static_cast<std::size_t>(width_ * height_)) {
            copyBoxes(betweenDrawn_, data(), kept_.pixels.data(), stride);
            copyBoxes(between, data(), kept_.pixels.data(), stride);
        } else {
            copyWhole();
        }
        betweenDrawn_ = between;
        kept_.over = base_.taken;
    } else {
        base_.layers.clear();
        copyWhole();
        kept_.over = 0;
    }
    kept_.taken = ++snapshotsTaken_;
    kept_.layers = unchanged_;
    dropEmptyLevels(kept_.layers);
    kept_.coversCanvas = !keptOnBlack_ && painter_.layersCoverTarget(root, kept_.layers[0].count, cover_);
}

void Renderer::layKeptBack(std::span<const SteadyTop::Part> topParts) {
    const int stride = strideBytes() / 4;
    copyBoxes(middleDrawn(), kept_.pixels.data(), data(), stride);
    for (const SteadyTop::Part& part : topParts)
        copyBox(part.box, kept_.pixels.data(), data(), stride, width_);
}

void Renderer::paintUnderSteadyTop(const Node& root) {
    const std::size_t topFrom = top_.first();
    DrawnBoxes& now = middleNow();
    now.clear();
    forEachAbove(root, unchanged_, 0, topFrom,
                 [&](const Node& layer) { painter_.reach(layer, IDENTITY, now); });
    const auto reached = top_.reachedBy(middleDrawn(), now);
    layKeptBack(reached);
    cairo_surface_mark_dirty(canvas_.get());
    forEachAbove(root, unchanged_, 0, topFrom, [&](const Node& layer) { paintLayer(layer); });
    for (const SteadyTop::Part& part : reached) {
        const PixelClip clip(context_.get(), part.box);
        for (std::size_t i = 0; topFrom + i < root.childCount(); ++i) {
            if ((part.layers >> i & 1) != 0) paintLayer(root.childAt(topFrom + i));
        }
    }
    drawnIndex_ = 1 - drawnIndex_;
}

// Where they drew matters only over kept layers: it is what laying them back copies.
void Renderer::recordReach(const Node& root, std::size_t topFrom) {
    DrawnBoxes& middle = middleDrawn();
    middle.clear();
    top_.restart(topFrom);
    if (kept_.layers.empty()) return;
    forEachAbove(root, unchanged_, 0, topFrom,
                 [&](const Node& layer) { painter_.reach(layer, IDENTITY, middle); });
    for (std::size_t i = topFrom; i < root.childCount(); ++i) {
        scratch_.clear();
        painter_.reach(root.childAt(i), IDENTITY, scratch_);
        for (const PixelBox& box : scratch_.boxes()) top_.add(box, i - topFrom);
    }
}

void Renderer::paintLayer(const Node& layer) {
    painter_.paint(context_.get(), layer, IDENTITY, 1.0);
}

// Each layer of a plain group in place is drawn as if alone on what lies below it.
void Renderer::paintRange(const Node& group, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) paintLayer(group.childAt(i));
}

// Each level counts the children held whole; a further level describes the part held of the next
// child. Counts of 2 and 3 mean children 0 and 1 of the group, then children 0 to 2 of its child
// 2.
void Renderer::paintBelow(const Node& group, const LayerPrefix& prefix, std::size_t level) {
    const std::size_t count = prefix[level].count;
    paintRange(group, 0, count);
    if (level + 1 < prefix.size()) paintBelow(group.childAt(count), prefix, level + 1);
}

void Renderer::paintAbove(const Node& group, const LayerPrefix& prefix, std::size_t level) {
    forEachAbove(group, prefix, level, group.childCount(), [&](const Node& layer) { paintLayer(layer); });
}

// Relies on `from` lying under `to`, which paintLayers() checks. From counts 2 and 3 to a single
// count of 4, it finishes child 2 from its own child 3 on, then paints child 3 whole.
void Renderer::paintBetween(const Node& group, const LayerPrefix& from, const LayerPrefix& to,
                            std::size_t level) {
    const std::size_t had = from[level].count;
    const std::size_t wanted = to[level].count;
    const bool fromGoesDeeper = level + 1 < from.size();
    // Both prefixes stop inside the same child, so the whole difference lies within it.
    if (fromGoesDeeper && had == wanted) {
        paintBetween(group.childAt(had), from, to, level + 1);
        return;
    }
    std::size_t next = had;
    if (fromGoesDeeper) paintAbove(group.childAt(next++), from, level + 1);
    paintRange(group, next, wanted);
    if (level + 1 < to.size()) paintBelow(group.childAt(wanted), to, level + 1);
}

// Points into the canvas itself, so a later render() changes what is read through it.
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
