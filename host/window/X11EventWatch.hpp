#pragma once

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <functional>

namespace velmor::host {

// Hands every X event SDL reads on the window's connection to `handler`, on the UI thread while the
// window's events are handled, for as long as it lives. SDL's system-window events are switched on for it
// and back to what they were when it goes, so watches end in the reverse order of their start.
class X11EventWatch {
public:
    using Handler = std::function<void(const XEvent& event)>;

    explicit X11EventWatch(Handler handler);
    ~X11EventWatch();
    X11EventWatch(const X11EventWatch&) = delete;
    X11EventWatch& operator=(const X11EventWatch&) = delete;

private:
    static int SDLCALL onEvent(void* self, SDL_Event* event);

    Handler handler_;
    Uint8 previousState_;
};

}  // namespace velmor::host
