/*
 * Runs a ready-made task detached by wrapping it in a one-use callable.
 */
#include "frontend/runtime/Task.hpp"

namespace velmor {

void spawn(Task<void> task, ErrorHandler onError) {
    detail::runDetached([task = std::move(task)]() mutable { return std::move(task); }, std::move(onError));
}

}  // namespace velmor
