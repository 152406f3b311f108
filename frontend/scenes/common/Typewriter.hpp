#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmor {

// Types a text out letter by letter on the frame clock: one letter every 50 ms of frame time, at most
// one per frame, the time left over kept for the next. Letters are UTF-8 code points and never split.
// A text of n letters is complete n x 50 ms after `start` (an empty one after the first 50 ms).
//
//   Typewriter typewriter([&click] { click.play(); });   // for every letter that is not a space
//   typewriter.start("Move aside.");
//   if (typewriter.update(milliseconds)) box.setText(typewriter.shown());   // each frame
//   if (typewriter.complete()) ...
class Typewriter {
public:
    static constexpr double LETTER_INTERVAL = 50;  // milliseconds

    explicit Typewriter(std::function<void()> onLetter = nullptr) : onLetter_(std::move(onLetter)) {}

    // Starts over with `text` (copied), nothing shown.
    void start(std::string_view text);
    // Adds `milliseconds` of frame time; true when a letter appeared. Does nothing once complete.
    bool update(double milliseconds);

    // The letters typed so far.
    std::string_view shown() const { return std::string_view(text_).substr(0, shownBytes_); }
    bool complete() const { return complete_; }

private:
    std::function<void()> onLetter_;
    std::string text_;
    std::size_t shownBytes_ = 0;
    double timer_ = 0;
    bool complete_ = false;
};

}  // namespace velmor
