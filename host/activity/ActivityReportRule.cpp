/*
 * Decides poll by poll whether to report: counting from 0, polls 0, 20 and 40 send even an
 * unchanged value.
 */
#include "host/activity/ActivityReportRule.hpp"

namespace velmor::host {

ActivityReportRule::Outcome ActivityReportRule::poll(bool active) {
    const bool send = pollCounter_ % RESEND_EVERY_POLLS == 0 || active != lastReported_;
    if (send) lastReported_ = active;
    ++pollCounter_;
    return {send, active ? ACTIVE_POLL_MS : IDLE_POLL_MS};
}

}  // namespace velmor::host
