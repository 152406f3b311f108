#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bridge/FrontEnd.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "frontend/runtime/HostBridge.hpp"

namespace velmor::test {

// A front end for driving the real host from outside: it reports on standard output what the host did,
// and acts on keys and presses:
//   primary press          -> window.startDragging, then "dragging <x> <y>" (the press in canvas pixels)
//   secondary press        -> process.restart
//   ArrowUp / ArrowDown    -> window.setAlwaysOnTop true / false, then "on-top <isAlwaysOnTop>"
//   ArrowRight             -> store.load "save-data.json" without automatic saving, store.set
//                             "closedWith" = "exit save", then "stored"
//   ArrowLeft              -> window.close
//   space                  -> dialog.message, then dialog.ask, awaited one after the other, then
//                             "dialogs <ask answer> <frames during the first> <frames during the second>"
//   pointer moved into the top-left 8 x 8 corner -> wants the keyboard focus from then on, "wants-keys"
// and reports every key as "key <name>" before acting on it,
// "ready" after its first frame, and every 30 frames "frames <updates> draws <draws>": how often the host
// asked for a frame and for its picture. Its canvas shows where each pixel lies: red is the column, green the
// row, blue 0x40.
class HarnessFrontEnd final : public bridge::FrontEnd {
public:
    explicit HarnessFrontEnd(bridge::Transport& transport);

    void post(std::function<void()> job) override { loop_.post(std::move(job)); }
    void runPending() override { loop_.runReady(); }
    void update(double deltaTime) override;
    // The canvas never changes after its first draw: the host must show it again whenever the window needs
    // it.
    bool draw() override {
        return ++draws_ == 1;
    }
    bridge::CanvasPixels canvas() const override;
    void pointer(const bridge::PointerEvent& event) override;
    void key(std::string_view name) override;
    bridge::Cursor cursor() const override { return bridge::Cursor::Default; }
    bool wantsKeyboardFocus() const override { return wantsKeys_; }

private:
    Task<void> drag(bridge::PointerEvent press);
    Task<void> setAlwaysOnTop(bool alwaysOnTop);
    Task<void> dialogs();
    Task<void> store();
    Task<void> close();
    Task<void> restart();
    void run(Task<void> task);
    static void report(const std::string& line);

    SteadyClock clock_;
    FrontendLoop loop_;
    HostBridge host_;
    std::uint64_t frames_ = 0;
    std::uint64_t draws_ = 0;
    bool wantsKeys_ = false;
    std::array<std::uint32_t, bridge::CANVAS_WIDTH * bridge::CANVAS_HEIGHT> pixels_{};
};

}  // namespace velmor::test
