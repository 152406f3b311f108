#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdint>

#include "host/window/SurfacePresenter.hpp"
#include "host/window/X11EventWatch.hpp"

namespace velmor::host {

namespace {

bool attachRefused = false;

int noteAttachRefused(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// The frame in memory shared with the X server, which copies it into the window when asked and says when
// it has: no round trip to the server per frame, unlike SDL's window surface, which waits for one.
class X11SharedImagePresenter final : public WindowPresenter {
public:
    X11SharedImagePresenter(Display* display, ::Window window)
        : display_(display),
          window_(window),
          gc_(XCreateGC(display, window, 0, nullptr)),
          completion_(XShmGetEventBase(display) + ShmCompletion) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window_, &attributes);
        visual_ = attributes.visual;
        depth_ = attributes.depth;
    }

    ~X11SharedImagePresenter() override {
        release();
        XFreeGC(display_, gc_);
    }

    // Whether the server's pixels are 32-bit words that read as the canvas's, and the memory is shared.
    bool works(const NearestScale& scale) {
        return visual_->red_mask == 0xFF0000 && visual_->green_mask == 0xFF00 && visual_->blue_mask == 0xFF &&
               fitTo(scale);
    }

    bool present(const bridge::CanvasPixels& canvas, const NearestScale& scale) override {
        if (inFlight_ || !fitTo(scale)) return false;
        scale.copy(canvas.data, canvas.strideBytes, reinterpret_cast<std::uint32_t*>(image_->data),
                   image_->bytes_per_line);
        XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(image_->width),
                     static_cast<unsigned>(image_->height), True);
        XFlush(display_);
        inFlight_ = true;
        return true;
    }

private:
    bool fitTo(const NearestScale& scale) {
        if (image_ != nullptr && image_->width == scale.windowWidth() && image_->height == scale.windowHeight())
            return true;
        release();
        return create(scale.windowWidth(), scale.windowHeight());
    }

    bool create(int width, int height) {
        image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height));
        const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        if (image_ == nullptr || image_->bits_per_pixel != 32 || image_->byte_order != nativeOrder) {
            release();
            return false;
        }
        segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height,
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            release();
            return false;
        }
        void* memory = shmat(segment_.shmid, nullptr, 0);
        // Removed now, freed when both sides let go, even if the program dies.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) {
            release();
            return false;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(memory);
        segment_.readOnly = False;
        // A server on another machine cannot share the memory; it answers with an error, once.
        attachRefused = false;
        XErrorHandler previous = XSetErrorHandler(&noteAttachRefused);
        XShmAttach(display_, &segment_);
        XSync(display_, False);
        XSetErrorHandler(previous);
        attached_ = !attachRefused;
        if (!attached_) release();
        return attached_;
    }

    void release() {
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
            attached_ = false;
        }
        inFlight_ = false;
        if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
        segment_ = {};
        if (image_ != nullptr) {
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
        }
    }

    void handle(const XEvent& event) {
        if (event.type != completion_) return;
        if (reinterpret_cast<const XShmCompletionEvent&>(event).drawable == window_) inFlight_ = false;
    }

    Display* display_;
    ::Window window_;
    GC gc_;
    int completion_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool attached_ = false;
    bool inFlight_ = false;  // put, and not yet copied into the window by the server
    X11EventWatch events_{[this](const XEvent& event) { handle(event); }};
};

}  // namespace

std::unique_ptr<WindowPresenter> createWindowPresenter(SDL_Window* window, NativeWindow native,
                                                       const NearestScale& scale) {
    auto* display = static_cast<Display*>(native.display);
    if (XShmQueryExtension(display)) {
        auto shared = std::make_unique<X11SharedImagePresenter>(display, static_cast<::Window>(native.handle));
        if (shared->works(scale)) return shared;
    }
    return std::make_unique<SurfacePresenter>(window);
}

}  // namespace velmor::host
