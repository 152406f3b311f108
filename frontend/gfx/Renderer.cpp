#include "frontend/gfx/Renderer.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmor::gfx {

namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

const cairo_matrix_t IDENTITY = {1, 0, 0, 1, 0, 0};

// A plain group at the canvas's origin, drawn whole: each layer is drawn as if alone on what lies below it.
bool drawsAsLayers(const Node& root) {
    const cairo_matrix_t m = root.localMatrix();
    return dynamic_cast<const Container*>(&root) != nullptr && root.visible() && root.alpha() == 1 &&
           !root.blurred() && m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0;
}

}  // namespace

Renderer::Renderer(int width, int height)
    : width_(width),
      height_(height),
      canvas_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(canvas_.get())) {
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
        clear();
        keptLayerCount_ = 0;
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
    const std::size_t unchanged = &root == lastRoot_ ? layers_.unchangedFromBottom(root) : 0;
    std::size_t next = 0;
    if (keptLayerCount_ > 0 && unchanged >= keptLayerCount_) {
        std::memcpy(data(), keptLayers_.data(), keptLayers_.size() * 4);
        next = keptLayerCount_;
    } else {
        clear();
        keptLayerCount_ = 0;
    }
    cairo_surface_mark_dirty(canvas_.get());
    cairo_t* cr = context_.get();
    for (; next < unchanged; ++next) painter_.paint(cr, root.childAt(next), IDENTITY, 1.0);
    if (unchanged > keptLayerCount_) {
        cairo_surface_flush(canvas_.get());
        std::memcpy(keptLayers_.data(), data(), keptLayers_.size() * 4);
        keptLayerCount_ = unchanged;
    }
    for (; next < root.childCount(); ++next) painter_.paint(cr, root.childAt(next), IDENTITY, 1.0);
    layers_.record(root);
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
