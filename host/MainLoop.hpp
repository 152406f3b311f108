#pragma once

#include <chrono>
#include <optional>

#include "bridge/FrontEnd.hpp"
#include "host/ExitReason.hpp"
#include "host/UiThreadQueue.hpp"
#include "host/window/GameWindow.hpp"
#include "host/window/InputTranslator.hpp"

namespace velmor::host {

// The UI thread's loop. Each turn: window events (those already queued, and a few times a second for SDL's
// own work), host UI jobs, the front end's pending work, the game's update, the drawing and the canvas to
// the window; then it sleeps until the next frame is due (its own timer, at the display's rate, never a
// busy wait and never trusting vsync), taking window events and host work as they come. The canvas goes to
// the window only when it changed or the window lost what it showed; nothing is drawn while the window is
// minimized or hidden (the game and its sound go on).
class MainLoop {
public:
    MainLoop(GameWindow& window, UiThreadQueue& uiThread) : window_(window), uiThread_(uiThread) {}

    // Until the window is closed (by the system or `requestExit`) or a restart is asked for.
    ExitReason run(bridge::FrontEnd& frontEnd);
    // UI thread only; the loop ends before its next frame.
    void requestExit(ExitReason reason);

private:
    void waitForFrame(std::chrono::steady_clock::time_point due, bridge::FrontEnd& frontEnd);
    void handleWindowEvents(bridge::FrontEnd& frontEnd);
    void takeWindowEvents(bridge::FrontEnd& frontEnd);
    void followKeyboardWish(const bridge::FrontEnd& frontEnd);
    void show(bridge::FrontEnd& frontEnd);
    std::chrono::steady_clock::duration framePeriod() const;

    GameWindow& window_;
    UiThreadQueue& uiThread_;
    InputTranslator input_;
    std::optional<ExitReason> exit_;
    bool keyboardWanted_ = false;
    bool windowNeedsCanvas_ = true;
    std::chrono::steady_clock::time_point nextEventLook_{};
};

}  // namespace velmor::host
