#pragma once

#include <functional>
#include <mutex>

namespace velmor::host {

// Runs a body on a thread of its own the first time start() is called, however many threads call it at
// once. The thread is never joined: it lives as long as the process.
class OnceThread {
public:
    explicit OnceThread(std::function<void()> body);

    // True for the one call that started the thread.
    bool start();

private:
    std::mutex mutex_;
    bool started_ = false;
    std::function<void()> body_;
};

}  // namespace velmor::host
