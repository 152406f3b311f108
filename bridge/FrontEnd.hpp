#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "bridge/Canvas.hpp"
#include "bridge/Message.hpp"

// What the host drives of the front end: its pending work, its frames, its canvas and the input that
// reaches the window.
namespace velmor::bridge {

// Pressed mouse buttons as a bit set.
enum MouseButton : std::uint32_t { PRIMARY = 1u << 0, SECONDARY = 1u << 1, MIDDLE = 1u << 2 };

struct PointerEvent {
    enum class Kind { Press, Release, Move, Leave };
    Kind kind;
    double x;  // canvas pixels
    double y;
    std::uint32_t buttons = 0;  // buttons held after the event
};

enum class Cursor { Default, Hand };

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Thread-safe: queues host work (request completions, events) for the front-end thread.
    virtual void post(std::function<void()> job) = 0;
    // Runs completed host requests, host events and due timers.
    virtual void runPending() = 0;
    // The game's turn of one display frame: `deltaTime` in sixtieths of a second (already limited to 6).
    virtual void update(double deltaTime) = 0;
    // Draws the canvas anew where anything visible changed since the last draw; whether the canvas changed.
    // The host may skip it while nothing of the window can be seen.
    virtual bool draw() = 0;
    virtual CanvasPixels canvas() const = 0;

    virtual void pointer(const PointerEvent& event) = 0;
    // Keys pressed in the game window itself ("ArrowLeft", "ArrowRight", "ArrowDown", "ArrowUp", " ").
    virtual void key(std::string_view name) = 0;
    // Whether the front end is listening to keys (the mini-game is open). When this turns true the host
    // gives the window the keyboard focus, since keys reach only the focused window.
    virtual bool wantsKeyboardFocus() const = 0;
    virtual Cursor cursor() const = 0;
};

// How the program was started, as far as the front end is concerned.
struct FrontEndOptions {
    // Seeds the game's random numbers, so that its encounters, enemies, dialogues and battle outcomes
    // repeat from run to run (for tests). Without it they come from the system's entropy.
    std::optional<std::uint64_t> randomSeed;
};

// Made by the front end; `assets` is the folder that holds its pictures, sounds and font.
std::unique_ptr<FrontEnd> createFrontEnd(Transport& transport, const std::filesystem::path& assets,
                                         const FrontEndOptions& options);

}  // namespace velmor::bridge
