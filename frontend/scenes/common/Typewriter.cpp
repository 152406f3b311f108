/*
 * Turns frame time into a growing byte prefix of a stored copy of the text, which the caller reads
 * back after each update that typed something.
 */
#include "frontend/scenes/common/Typewriter.hpp"

namespace velmor {
namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

void Typewriter::start(std::string_view text) {
    text_.assign(text);
    shownBytes_ = 0;
    timer_ = 0;
    complete_ = false;
}

bool Typewriter::update(double milliseconds) {
    if (complete_) return false;
    timer_ += milliseconds;
    // With 30 ms frames the second reaches 60, types a letter and keeps 10. After a 120 ms frame
    // the remaining 70 types another letter on the next update.
    if (timer_ < LETTER_INTERVAL) return false;
    timer_ -= LETTER_INTERVAL;
    bool typed = false;
    if (shownBytes_ < text_.size()) {
        const std::size_t letter = shownBytes_;
        // A malformed sequence still moves on by at least its first byte.
        ++shownBytes_;
        while (shownBytes_ < text_.size() && isContinuationByte(text_[shownBytes_])) ++shownBytes_;
        typed = true;
        const bool space = shownBytes_ - letter == 1 && text_[letter] == ' ';
        if (!space && onLetter_) onLetter_();
    }
    if (shownBytes_ >= text_.size()) complete_ = true;
    return typed;
}

}  // namespace velmor
