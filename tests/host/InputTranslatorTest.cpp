/*
 * Checks how SDL input events become the pointer events and key names the front end understands.
 * Pointer positions are scaled from the window to the canvas, and the translator remembers the
 * held buttons from one event to the next. Keys need no such memory: each event alone decides
 * whether it has a name. The events are built by hand, so no window is needed.
 */
#include "host/window/InputTranslator.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace velmor::host {
namespace {

using Kind = bridge::PointerEvent::Kind;

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The state is a mask of the buttons held during the motion. SDL_BUTTON_RMASK means the right one
// is down, and 0 means none is.
SDL_Event motion(int x, int y, Uint32 state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    return event;
}

TEST(InputTranslatorTest, PointerEventsAreInCanvasPixelsWithTheButtonsHeldAfterThem) {
    InputTranslator input;
    // A canvas of 240 by 192 shown at 480 by 384, twice its size, so the window position (100, 50)
    // is the canvas position (50, 25).
    const NearestScale twice(240, 192, 480, 384);
    // One translator sees these steps in turn, so their order matters. After both presses the mask
    // holds both buttons, and the left release takes away only its own bit. The later motion with
    // state 0 clears the rest, so the middle press that follows reports the middle button alone.
    const struct {
        SDL_Event event;
        Kind kind;
        double x, y;
        std::uint32_t buttons;
    } steps[] = {
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), Kind::Press, 50, 25, bridge::PRIMARY},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50), Kind::Press, 50, 25,
         bridge::PRIMARY | bridge::SECONDARY},
        {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 102, 52), Kind::Release, 51, 26, bridge::SECONDARY},
        {motion(300, 200, SDL_BUTTON_RMASK), Kind::Move, 150, 100, bridge::SECONDARY},
        // The system swallowed the right button's release (a window move): motion says what is held.
        {motion(310, 210, 0), Kind::Move, 155, 105, 0},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0), Kind::Press, 0, 0, bridge::MIDDLE},
    };
    for (const auto& step : steps) {
        const auto pointer = input.pointer(step.event, twice);
        ASSERT_TRUE(pointer.has_value());
        EXPECT_EQ(pointer->kind, step.kind);
        EXPECT_DOUBLE_EQ(pointer->x, step.x);
        EXPECT_DOUBLE_EQ(pointer->y, step.y);
        EXPECT_EQ(pointer->buttons, step.buttons);
    }
}

// A held key's repeats are presses too: the mini-game moves on every one.
TEST(InputTranslatorTest, OnlyTheGamesKeysAreNamedAndOnlyWhenPressedOrRepeated) {
    // Two rows expect no name for different reasons: the letter a is not one of the game's keys,
    // and the left arrow is being released. The first row sets the repeat flag, which must not
    // change the name.
    const struct {
        SDL_Keycode key;
        Uint32 type;
        std::optional<std::string_view> name;
        Uint8 repeat = 0;
    } cases[] = {
        {SDLK_DOWN, SDL_KEYDOWN, "ArrowDown", 1}, {SDLK_LEFT, SDL_KEYDOWN, "ArrowLeft"},
        {SDLK_RIGHT, SDL_KEYDOWN, "ArrowRight"},  {SDLK_UP, SDL_KEYDOWN, "ArrowUp"},
        {SDLK_DOWN, SDL_KEYDOWN, "ArrowDown"},    {SDLK_SPACE, SDL_KEYDOWN, " "},
        {SDLK_a, SDL_KEYDOWN, std::nullopt},      {SDLK_LEFT, SDL_KEYUP, std::nullopt},
    };
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        event.key.keysym.sym = c.key;
        event.key.repeat = c.repeat;
        // Called on the class and not on an object, since naming a key depends on nothing that
        // came before.
        EXPECT_EQ(InputTranslator::key(event), c.name) << c.key;
    }
}

}  // namespace
}  // namespace velmor::host
