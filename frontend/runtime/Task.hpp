#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmor {

// A lazily started coroutine whose result (or exception) is handed to the coroutine that awaits it.
// Everything that awaits runs on the front-end thread, so no synchronisation is needed here.
template <typename T = void>
class Task;

namespace detail {

template <typename Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
        auto next = done.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void rethrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() const noexcept { return {}; }
    template <typename U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T take() {
        rethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void take() const { rethrowIfFailed(); }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() { return handle_.promise().take(); }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise>::from_promise(*this));
}
}  // namespace detail

using ErrorHandler = std::function<void(std::exception_ptr)>;

namespace detail {
// The coroutine that carries a spawned task: it starts eagerly and frees itself when done.
struct Detached {
    struct promise_type {
        Detached get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { std::terminate(); }
    };
};

template <typename Fn>
Detached runDetached(Fn makeTask, ErrorHandler onError) {
    try {
        co_await makeTask();
    } catch (...) {
        if (onError) onError(std::current_exception());
    }
}
}  // namespace detail

// Starts a task at once and lets it run to its end on its own; a failure goes to `onError`.
void spawn(Task<void> task, ErrorHandler onError);

// The same for a callable that makes the task, typically a coroutine lambda: the callable (and so its
// captures) lives until the task is done. Never spawn a capturing lambda's task directly: its closure is a
// temporary that dies at the first suspension.
template <typename Fn>
requires std::is_invocable_r_v<Task<void>, Fn&> void spawn(Fn makeTask, ErrorHandler onError) {
    detail::runDetached(std::move(makeTask), std::move(onError));
}

// Suspends the awaiting coroutine until `start`'s completion callback is called with the result.
// The callback may be called from inside `start` (the coroutine then does not suspend at all) or later
// on the front-end thread; it must be called exactly once.
template <typename T>
class CallbackAwaiter {
public:
    using Complete = std::function<void(T)>;
    explicit CallbackAwaiter(std::function<void(Complete)> start) : start_(std::move(start)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting) {
        insideStart_ = true;
        start_([this, awaiting](T result) {
            result_.emplace(std::move(result));
            if (!insideStart_) awaiting.resume();
        });
        insideStart_ = false;
        return !result_.has_value();
    }
    T await_resume() { return std::move(*result_); }

private:
    std::function<void(Complete)> start_;
    std::optional<T> result_;
    bool insideStart_ = false;
};

}  // namespace velmor
