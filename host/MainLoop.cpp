#include "host/MainLoop.hpp"

#include <SDL2/SDL.h>

#include "host/FramePacer.hpp"

namespace velmor::host {

namespace {
constexpr int FALLBACK_RATE = 60;
constexpr int MIN_RATE = 30;
constexpr int MAX_RATE = 240;
// How often SDL is asked for events even when the window system has none: it also does work of its own
// then, such as a quit for a signal that came.
constexpr auto SDL_OWN_WORK_PERIOD = std::chrono::milliseconds(250);

// The window no longer shows what it showed, or shows it anew.
bool losesPicture(Uint8 windowEvent) {
    return windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_SHOWN ||
           windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED;
}

}  // namespace

ExitReason MainLoop::run(bridge::FrontEnd& frontEnd) {
    using Clock = FramePacer::Clock;
    FramePacer frames(framePeriod(), Clock::now());
    while (!exit_) {
        handleWindowEvents(frontEnd);
        uiThread_.runAll();
        if (exit_) break;
        frontEnd.runPending();
        frontEnd.update(frames.tick(Clock::now()));
        show(frontEnd);
        window_.showCursor(frontEnd.cursor());
        followKeyboardWish(frontEnd);
        waitForFrame(frames.nextDue(Clock::now()), frontEnd);
    }
    return *exit_;
}

void MainLoop::requestExit(ExitReason reason) {
    if (!exit_) exit_ = reason;
}

// Until the next frame, what the host hands the front end runs as it comes: a chain of requests (the
// start's store reads) takes no frame per step. Window events are taken as they come too, once per wait,
// so that a connection that stays readable cannot keep the loop awake.
void MainLoop::waitForFrame(std::chrono::steady_clock::time_point due, bridge::FrontEnd& frontEnd) {
    int windowConnection = window_.eventConnection();
    while (!exit_) {
        const WaitEnd end = uiThread_.waitUntil(due, windowConnection);
        if (end == WaitEnd::Deadline) return;
        if (end == WaitEnd::Readable) {
            takeWindowEvents(frontEnd);
            windowConnection = NO_DESCRIPTOR;
        }
        uiThread_.runAll();
        if (!exit_) frontEnd.runPending();
    }
}

// Asking SDL reads the window system's connection several times over, and most frames it has nothing;
// what arrives on the connection ends the wait between frames instead.
void MainLoop::handleWindowEvents(bridge::FrontEnd& frontEnd) {
    if (window_.hasQueuedEvents() || std::chrono::steady_clock::now() >= nextEventLook_)
        takeWindowEvents(frontEnd);
}

void MainLoop::takeWindowEvents(bridge::FrontEnd& frontEnd) {
    nextEventLook_ = std::chrono::steady_clock::now() + SDL_OWN_WORK_PERIOD;
    // One look: each SDL_PollEvent would look again.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == SDL_WINDOWEVENT && losesPicture(event.window.event)) windowNeedsCanvas_ = true;
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            requestExit(ExitReason::Closed);
        } else if (const auto pointer = input_.pointer(event, window_.canvasOnWindow())) {
            frontEnd.pointer(*pointer);
        } else if (const auto key = InputTranslator::key(event)) {
            frontEnd.key(*key);
        }
    }
}

void MainLoop::show(bridge::FrontEnd& frontEnd) {
    if (!window_.canBeSeen()) return;
    const bool changed = frontEnd.draw();
    if (!changed && !windowNeedsCanvas_) return;
    windowNeedsCanvas_ = !window_.present(frontEnd.canvas());
}

// Only when the wish begins: the user may switch to another program while the game still listens.
void MainLoop::followKeyboardWish(const bridge::FrontEnd& frontEnd) {
    const bool wanted = frontEnd.wantsKeyboardFocus();
    if (wanted && !keyboardWanted_) window_.takeKeyboardFocus();
    keyboardWanted_ = wanted;
}

std::chrono::steady_clock::duration MainLoop::framePeriod() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.sdl());
    int rate = FALLBACK_RATE;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= MIN_RATE &&
        mode.refresh_rate <= MAX_RATE) {
        rate = mode.refresh_rate;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
}

}  // namespace velmor::host
