#include "host/BackgroundPool.hpp"

#include <condition_variable>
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
    // Jobs posted and not yet finished, and timed jobs running: what shutdown waits for.
    std::size_t unfinished = 0;
    std::condition_variable finished;

    void fire(TimerId id, const Job& job) {
        {
            std::lock_guard lock(mutex);
            if (timers.erase(id) == 0) return;
            ++unfinished;
        }
        runCounted(job);
    }

    void runCounted(const Job& job) {
        runSwallowing(job);
        std::lock_guard lock(mutex);
        if (--unfinished == 0) finished.notify_all();
    }
};

BackgroundPool::BackgroundPool(std::size_t threads) : impl_(std::make_unique<Impl>(threads)) {}

BackgroundPool::~BackgroundPool() {
    // Threads stuck in a job still use the pool: it is left to the end of the process with them.
    if (!shutdown()) static_cast<void>(impl_.release());
}

void BackgroundPool::post(Job job) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->stopped) return;
    ++impl_->unfinished;
    asio::post(impl_->pool, [impl = impl_.get(), job = std::move(job)] { impl->runCounted(job); });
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

bool BackgroundPool::shutdown(std::chrono::milliseconds bound) {
    {
        std::unique_lock lock(impl_->mutex);
        if (impl_->stopped) return !abandoned_;
        impl_->stopped = true;
        impl_->timers.clear();
        if (!impl_->finished.wait_for(lock, bound, [this] { return impl_->unfinished == 0; })) {
            abandoned_ = true;
            impl_->pool.stop();
            return false;
        }
    }
    // Nothing is left but the cancelled timers' handlers, which do nothing.
    impl_->pool.join();
    return true;
}

}  // namespace velmor::host
