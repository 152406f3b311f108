#pragma once

#include <chrono>
#include <cstdint>

namespace velmor::host {

// Which polls of the activity report loop send a report, and how long the loop pauses after each: a
// change is sent at once, an unchanged value every RESEND_EVERY_POLLS polls.
class ActivityReportRule {
public:
    static constexpr std::chrono::milliseconds ACTIVE_POLL_MS{100};
    static constexpr std::chrono::milliseconds IDLE_POLL_MS{500};
    static constexpr std::uint32_t RESEND_EVERY_POLLS = 20;

    struct Outcome {
        bool send;
        std::chrono::milliseconds pause;
    };

    // The counter wraps to 0 after its maximum; a start value other than 0 lets that be shown.
    explicit ActivityReportRule(std::uint32_t pollCounter = 0) : pollCounter_(pollCounter) {}

    Outcome poll(bool active);

private:
    std::uint32_t pollCounter_;
    bool lastReported_ = false;
};

}  // namespace velmor::host
