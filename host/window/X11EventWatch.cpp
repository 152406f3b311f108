/*
 * Registers with SDL as an event watch, picks the X11 messages out of its system-window events and
 * passes each raw XEvent to the handler.
 */
#include "host/window/X11EventWatch.hpp"

#include <SDL2/SDL_syswm.h>

#include <utility>

namespace velmor::host {

X11EventWatch::X11EventWatch(Handler handler)
    : handler_(std::move(handler)), previousState_(SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE)) {
    SDL_AddEventWatch(&X11EventWatch::onEvent, this);
}

X11EventWatch::~X11EventWatch() {
    SDL_DelEventWatch(&X11EventWatch::onEvent, this);
    SDL_EventState(SDL_SYSWMEVENT, previousState_);
}

int SDLCALL X11EventWatch::onEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11)
        static_cast<X11EventWatch*>(self)->handler_(event->syswm.msg->msg.x11.event);
    // SDL ignores a watch's result, so this holds no event back.
    return 0;
}

}  // namespace velmor::host
