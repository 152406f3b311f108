#include "host/BackgroundPool.hpp"

#include <map>
#include <mutex>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>

namespace velmor::host {

namespace {
void runSwallowing(const Scheduler::Job& job) {
    try {
        job();
    } catch (...) {
    }
}
}  // namespace

struct BackgroundPool::Impl {
    explicit Impl(std::size_t threads) : pool(threads) {}

    // Declared before the timers so that they are destroyed while the pool still exists.
    asio::thread_pool pool;
    std::mutex mutex;
    // A timer that fires or is cancelled leaves the map; its handler only runs the job if it is still there.
    std::map<TimerId, std::unique_ptr<asio::steady_timer>> timers;
    TimerId nextTimer = 1;
    bool stopped = false;

    void fire(TimerId id, const Job& job) {
        {
            std::lock_guard lock(mutex);
            if (timers.erase(id) == 0) return;
        }
        runSwallowing(job);
    }
};

BackgroundPool::BackgroundPool(std::size_t threads) : impl_(std::make_unique<Impl>(threads)) {}

BackgroundPool::~BackgroundPool() {
    shutdown();
}

void BackgroundPool::post(Job job) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->stopped) return;
    asio::post(impl_->pool, [job = std::move(job)] { runSwallowing(job); });
}

Scheduler::TimerId BackgroundPool::after(std::chrono::milliseconds delay, Job job) {
    std::lock_guard lock(impl_->mutex);
    const TimerId id = impl_->nextTimer++;
    if (impl_->stopped) return id;
    auto timer = std::make_unique<asio::steady_timer>(impl_->pool, delay);
    timer->async_wait([impl = impl_.get(), id, job = std::move(job)](const asio::error_code& error) {
        if (!error) impl->fire(id, job);
    });
    impl_->timers.emplace(id, std::move(timer));
    return id;
}

bool BackgroundPool::cancel(TimerId id) {
    std::lock_guard lock(impl_->mutex);
    // Destroying the timer aborts its wait; a handler already queued finds it gone and does nothing.
    return impl_->timers.erase(id) > 0;
}

void BackgroundPool::shutdown() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopped) return;
        impl_->stopped = true;
        impl_->timers.clear();
    }
    // Without stop(), join() returns once the queue is empty; the cancelled timers' handlers are no-ops.
    impl_->pool.join();
}

}  // namespace velmor::host
