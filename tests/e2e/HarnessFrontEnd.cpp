/*
 * Turns the host's calls into lines on standard output that a test can wait for. Keys and presses
 * start coroutines that await host operations through host_ and then mostly report the outcome.
 * Frames go on while a coroutine is suspended, so update keeps counting in frames_, and dialogs
 * measures its waits by that count.
 */
#include "tests/e2e/HarnessFrontEnd.hpp"

#include <cmath>
#include <exception>
#include <iostream>

namespace velmor::test {

HarnessFrontEnd::HarnessFrontEnd(bridge::Transport& transport) : loop_(clock_), host_(transport) {
    // Each pixel tells where it lies: red is its column, green its row.
    for (int y = 0; y < bridge::CANVAS_HEIGHT; ++y) {
        for (int x = 0; x < bridge::CANVAS_WIDTH; ++x) {
            // Pixel (133, 100) becomes 0xFF856440: 133 is 0x85 and 100 is 0x64. Column and row
            // must each fit in one byte, or they would spill into the next channel.
            pixels_[static_cast<std::size_t>(y * bridge::CANVAS_WIDTH + x)] =
                0xFF000040u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8;
        }
    }
}

void HarnessFrontEnd::update(double) {
    if (++frames_ == 1) report("ready");
    if (frames_ % 30 == 0) report("frames " + std::to_string(frames_) + " draws " + std::to_string(draws_));
}

bridge::CanvasPixels HarnessFrontEnd::canvas() const {
    // The last value is the length of a row in bytes, not pixels. The pixels stay owned by this
    // object.
    return {pixels_.data(), bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT,
            static_cast<int>(bridge::CANVAS_WIDTH * sizeof(std::uint32_t))};
}

void HarnessFrontEnd::pointer(const bridge::PointerEvent& event) {
    // A hover does not focus the window, so the host alone can have given it the keys that follow.
    if (event.kind == bridge::PointerEvent::Kind::Move && !wantsKeys_ && event.x >= 0 && event.x < 8 &&
        event.y >= 0 && event.y < 8) {
        // Never cleared again, so the line is reported once however often the pointer returns to
        // the corner.
        wantsKeys_ = true;
        report("wants-keys");
    }
    if (event.kind != bridge::PointerEvent::Kind::Press) return;
    if (event.buttons == bridge::PRIMARY) run(drag(event));
    if (event.buttons == bridge::SECONDARY) run(restart());
}

void HarnessFrontEnd::key(std::string_view name) {
    report("key " + std::string(name));
    if (name == "ArrowUp") run(setAlwaysOnTop(true));
    if (name == "ArrowDown") run(setAlwaysOnTop(false));
    if (name == "ArrowRight") run(store());
    if (name == "ArrowLeft") run(close());
    if (name == " ") run(dialogs());
}

// The press is taken by value: the coroutine still reads it after the await, when the caller's
// event may be gone.
Task<void> HarnessFrontEnd::drag(bridge::PointerEvent press) {
    co_await host_.startDragging();
    report("dragging " + std::to_string(std::lround(press.x)) + " " + std::to_string(std::lround(press.y)));
}

Task<void> HarnessFrontEnd::setAlwaysOnTop(bool alwaysOnTop) {
    co_await host_.setAlwaysOnTop(alwaysOnTop);
    // Asked back from the host, so the line shows the host's own answer and not an echo of the
    // argument.
    const bool answer = co_await host_.isAlwaysOnTop();
    report(std::string("on-top ") + (answer ? "true" : "false"));
}

Task<void> HarnessFrontEnd::dialogs() {
    const std::uint64_t start = frames_;
    co_await host_.message("First of two", "Harness message", "info");
    const std::uint64_t between = frames_;
    const bool answer = co_await host_.ask("Second of two", "Harness question", "warning", "Yes", "No");
    // With frames_ at 100 at the start, 130 between the two and 145 at the end, this ends in "30
    // 15".
    report("dialogs " + std::string(answer ? "true" : "false") + " " + std::to_string(between - start) + " " +
           std::to_string(frames_ - between));
}

Task<void> HarnessFrontEnd::store() {
    Json options = {{"autoSave", false}};
    const std::int64_t rid = co_await host_.storeLoad("save-data.json", std::move(options));
    co_await host_.storeSet(rid, "closedWith", "exit save");
    report("stored");
}

Task<void> HarnessFrontEnd::close() {
    co_await host_.closeWindow();
}

Task<void> HarnessFrontEnd::restart() {
    co_await host_.restart();
}

void HarnessFrontEnd::run(Task<void> task) {
    // Rethrowing is the way to reach the message inside an exception_ptr, which must not be null
    // here.
    spawn(std::move(task), [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            report(std::string("error ") + e.what());
        }
    });
}

void HarnessFrontEnd::report(const std::string& line) {
    // endl flushes each line; into a pipe it could otherwise sit in the buffer while the reader
    // waits.
    std::cout << line << std::endl;
}

}  // namespace velmor::test
