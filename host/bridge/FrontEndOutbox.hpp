#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "bridge/FrontEnd.hpp"
#include "host/UiThreadQueue.hpp"

namespace velmor::host {

// Where host threads hand work (request completions, events) to the front-end thread. Work handed in
// before the front end is attached waits for it; once closed (shutdown), work is dropped. Shared with
// any thread that may still complete a request late, such as an open dialog. Each job handed over wakes
// the UI thread, which runs the front end's work between frames too.
class FrontEndOutbox {
public:
    explicit FrontEndOutbox(UiThreadQueue& uiThread) : uiThread_(&uiThread) {}

    void post(std::function<void()> job);
    void attach(bridge::FrontEnd& frontEnd);
    void close();

private:
    std::mutex mutex_;
    UiThreadQueue* uiThread_;
    bridge::FrontEnd* frontEnd_ = nullptr;
    std::vector<std::function<void()>> waiting_;
    bool closed_ = false;
};

}  // namespace velmor::host
