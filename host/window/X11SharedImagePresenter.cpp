#include <X11/Xlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "host/window/SurfacePresenter.hpp"

namespace velmor::host {

namespace {

// What xcb hands over is the caller's to free.
struct FreeWithFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using XcbOwned = std::unique_ptr<T, FreeWithFree>;

// Whether the server stores the window's pixels as 32-bit words in this machine's byte order that read as
// the canvas's (0xAARRGGBB).
bool readsAsCanvas(xcb_connection_t* connection, xcb_window_t window, std::uint8_t& depth) {
    const XcbOwned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const XcbOwned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!geometry || !attributes) return false;
    depth = geometry->depth;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto nativeOrder =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != nativeOrder) return false;
    bool wordPerPixel = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0; xcb_format_next(&format))
        if (format.data->depth == depth) wordPerPixel = format.data->bits_per_pixel == 32;
    if (!wordPerPixel) return false;
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem > 0; xcb_screen_next(&screen)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem > 0;
             xcb_depth_next(&depths)) {
            for (auto visual = xcb_depth_visuals_iterator(depths.data); visual.rem > 0;
                 xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id != attributes->visual) continue;
                return visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
                       visual.data->blue_mask == 0xFF;
            }
        }
    }
    return false;
}

// The frame in memory shared with the X server, put into the window over a connection of the presenter's
// own, so that the window's connection, which SDL reads on every frame, carries nothing per frame. Frames go
// out from two segments in turn, and only the put that leaves neither free asks the server to say when it
// has copied the frame: the server takes requests in order, so that word frees both. The connection then
// brings something to read every other frame, not on every frame (xcb reads it whenever it writes).
class X11SharedImagePresenter final : public WindowPresenter {
public:
    // Null when the server cannot share memory with this program (it runs on another machine, or lacks the
    // extension) or its pixels do not read as the canvas's.
    static std::unique_ptr<X11SharedImagePresenter> open(Display* display, xcb_window_t window,
                                                         const NearestScale& scale) {
        xcb_connection_t* connection = xcb_connect(DisplayString(display), nullptr);
        std::unique_ptr<X11SharedImagePresenter> presenter(new X11SharedImagePresenter(connection, window));
        if (xcb_connection_has_error(connection)) return nullptr;
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
        if (shm == nullptr || !shm->present) return nullptr;
        presenter->completion_ = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
        if (!readsAsCanvas(connection, window, presenter->depth_)) return nullptr;
        const std::uint32_t noExposures = 0;
        presenter->gc_ = xcb_generate_id(connection);
        xcb_create_gc(connection, presenter->gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        if (!presenter->fitTo(scale)) return nullptr;
        return presenter;
    }

    ~X11SharedImagePresenter() override {
        release();
        xcb_disconnect(connection_);
    }

    bool present(const bridge::CanvasPixels& canvas, const NearestScale& scale) override {
        if (!fitTo(scale)) return false;
        if (inFlight_ == segments_.size()) takeCompletions();
        if (inFlight_ == segments_.size()) return false;
        const Segment& next = segments_[inFlight_++];
        scale.copy(canvas.data, canvas.strideBytes, next.pixels, width_ * 4);
        const std::uint8_t askForCompletion = inFlight_ == segments_.size() ? 1 : 0;
        xcb_shm_put_image(connection_, window_, gc_, width_, height_, 0, 0, width_, height_, 0, 0, depth_,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, askForCompletion, next.id, 0);
        xcb_flush(connection_);
        return true;
    }

private:
    struct Segment {
        xcb_shm_seg_t id = 0;
        std::uint32_t* pixels = nullptr;
        bool attached = false;
    };

    X11SharedImagePresenter(xcb_connection_t* connection, xcb_window_t window)
        : connection_(connection), window_(window) {}

    // One read of the connection; what else it brought is already queued.
    void takeCompletions() {
        for (xcb_generic_event_t* next = xcb_poll_for_event(connection_); next != nullptr;
             next = xcb_poll_for_queued_event(connection_)) {
            const XcbOwned<xcb_generic_event_t> event(next);
            // A frame put from a segment of an earlier window size says nothing about the current ones.
            if ((event->response_type & 0x7F) == completion_ &&
                reinterpret_cast<const xcb_shm_completion_event_t*>(next)->shmseg == segments_.back().id)
                inFlight_ = 0;
        }
    }

    bool fitTo(const NearestScale& scale) {
        if (segments_[0].attached && width_ == scale.windowWidth() && height_ == scale.windowHeight())
            return true;
        release();
        width_ = static_cast<std::uint16_t>(scale.windowWidth());
        height_ = static_cast<std::uint16_t>(scale.windowHeight());
        for (Segment& segment : segments_) {
            if (!create(segment)) {
                release();
                return false;
            }
        }
        return true;
    }

    bool create(Segment& segment) {
        const int id = shmget(IPC_PRIVATE, std::size_t{width_} * height_ * 4, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* memory = shmat(id, nullptr, 0);
        // Removed now, freed when both sides let go, even if the program dies.
        shmctl(id, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) return false;
        segment.pixels = static_cast<std::uint32_t*>(memory);
        segment.id = xcb_generate_id(connection_);
        // A server on another machine cannot share the memory; it answers with an error.
        const XcbOwned<xcb_generic_error_t> refused(xcb_request_check(
            connection_, xcb_shm_attach_checked(connection_, segment.id, static_cast<std::uint32_t>(id), 0)));
        segment.attached = !refused;
        return segment.attached;
    }

    void release() {
        for (Segment& segment : segments_) {
            if (segment.attached) xcb_shm_detach(connection_, segment.id);
            if (segment.pixels != nullptr) shmdt(segment.pixels);
            segment = Segment{};
        }
        inFlight_ = 0;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_gcontext_t gc_ = 0;
    std::uint8_t depth_ = 0;
    std::uint8_t completion_ = 0;
    std::array<Segment, 2> segments_{};
    std::size_t inFlight_ = 0;  // the first segments, put and not yet known to be copied by the server
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
};

}  // namespace

std::unique_ptr<WindowPresenter> createWindowPresenter(SDL_Window* window, NativeWindow native,
                                                       const NearestScale& scale) {
    if (auto shared = X11SharedImagePresenter::open(static_cast<Display*>(native.display),
                                                    static_cast<xcb_window_t>(native.handle), scale))
        return shared;
    return std::make_unique<SurfacePresenter>(window);
}

}  // namespace velmor::host
