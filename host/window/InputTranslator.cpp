/*
 * Translates SDL events into pointer events and key names, and returns nothing for those the front
 * end does not take. Pointer events share one state, the held buttons: presses and releases change
 * a single bit, motion replaces the whole set. Events must therefore be passed in the order they
 * arrive, while keys depend on nothing earlier.
 */
#include "host/window/InputTranslator.hpp"

#include <SDL2/SDL.h>

namespace velmor::host {

namespace {

// Other buttons, such as side buttons, give 0, on which `pointer` drops the event.
std::uint32_t buttonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return bridge::PRIMARY;
        case SDL_BUTTON_RIGHT:
            return bridge::SECONDARY;
        case SDL_BUTTON_MIDDLE:
            return bridge::MIDDLE;
        default:
            return 0;
    }
}

// Rebuilds the set from SDL's motion state, again leaving out buttons without a bit.
std::uint32_t buttonBits(Uint32 sdlState) {
    std::uint32_t bits = 0;
    if (sdlState & SDL_BUTTON_LMASK) bits |= bridge::PRIMARY;
    if (sdlState & SDL_BUTTON_RMASK) bits |= bridge::SECONDARY;
    if (sdlState & SDL_BUTTON_MMASK) bits |= bridge::MIDDLE;
    return bits;
}

}  // namespace

std::optional<bridge::PointerEvent> InputTranslator::pointer(const SDL_Event& event,
                                                             const NearestScale& shown) {
    using Kind = bridge::PointerEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::uint32_t bit = buttonBit(event.button.button);
            if (bit == 0) return std::nullopt;
            const bool press = event.type == SDL_MOUSEBUTTONDOWN;
            // Updated before the event is built: left down, then right down reports PRIMARY |
            // SECONDARY, and releasing left reports SECONDARY alone.
            held_ = press ? (held_ | bit) : (held_ & ~bit);
            return bridge::PointerEvent{press ? Kind::Press : Kind::Release,
                                        static_cast<double>(shown.canvasX(event.button.x)),
                                        static_cast<double>(shown.canvasY(event.button.y)), held_};
        }
        case SDL_MOUSEMOTION:
            // A window move by the system swallows the release; motion tells what is really held.
            held_ = buttonBits(event.motion.state);
            return bridge::PointerEvent{Kind::Move, static_cast<double>(shown.canvasX(event.motion.x)),
                                        static_cast<double>(shown.canvasY(event.motion.y)), held_};
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_LEAVE) return std::nullopt;
            // The position lies outside the canvas, and `held_` is kept because leaving the window
            // releases no button.
            return bridge::PointerEvent{Kind::Leave, -1.0, -1.0, held_};
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> InputTranslator::key(const SDL_Event& event) {
    // Auto-repeat also arrives as SDL_KEYDOWN, so a key held down is reported repeatedly; its
    // release is not.
    if (event.type != SDL_KEYDOWN) return std::nullopt;
    switch (event.key.keysym.sym) {
        case SDLK_LEFT:
            return "ArrowLeft";
        case SDLK_RIGHT:
            return "ArrowRight";
        case SDLK_UP:
            return "ArrowUp";
        case SDLK_DOWN:
            return "ArrowDown";
        case SDLK_SPACE:
            return " ";
        default:
            return std::nullopt;
    }
}

}  // namespace velmor::host
