#pragma once

#include "common/Clock.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "frontend/runtime/HostBridge.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The front end's half of updating. Once play has begun it asks the host for a newer version at once
// and then every hour, offers it in a question box and has the host install it. Failures of the check
// and of the question are silent (the next pass tries again); a failed installation is shown in an
// error box, and the game keeps running. Passes stand alone and do not wait for each other.
class UpdateChecker {
public:
    static constexpr Millis UPDATE_CHECK_INTERVAL_MS{3'600'000};

    UpdateChecker(HostBridge& host, FrontendLoop& loop) : host_(host), loop_(loop) {}

    // A pass now, and one every UPDATE_CHECK_INTERVAL_MS from now on; there is no stopping it. Only the
    // first call has an effect.
    void startUpdateChecks();
    // One check pass; never fails towards its caller.
    Task<void> runUpdateCheck();

private:
    void startPass();

    HostBridge& host_;
    FrontendLoop& loop_;
    bool started_ = false;
};

}  // namespace velmor
