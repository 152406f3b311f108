#include "host/window/SdlVideo.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace velmor::host {

SdlVideo::SdlVideo() {
    // The window surface is a software blit; with acceleration SDL loads a whole OpenGL stack for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A press must not grab the pointer: the window manager takes it to move the window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The first press on an inactive window already counts (it may start a drag).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window is sized in physical pixels from the display scale.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // A window open all day must not keep the screen awake or unlocked; SDL would hold the screen saver off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // The game reads keys, never text: no input method is asked about them.
    SDL_StopTextInput();
}

SdlVideo::~SdlVideo() {
    SDL_Quit();
}

}  // namespace velmor::host
