/*
 * Reports failures on standard error, directly, through a handler for spawned tasks, or around an
 * awaited step whose failure then ends there.
 */
#include "frontend/runtime/DiagnosticLog.hpp"

#include <iostream>

namespace velmor {

void logFailure(std::string_view what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "velmor: " << what << ": " << e.what() << '\n';
    } catch (...) {
        std::cerr << "velmor: " << what << '\n';
    }
}

ErrorHandler logFailureAs(const char* what) {
    // Only the pointer is captured, so the text must outlive the handler, as a string literal
    // does.
    return [what](std::exception_ptr error) { logFailure(what, error); };
}

Task<void> keepingOn(Task<void> step, const char* what) {
    try {
        co_await std::move(step);
    } catch (...) {
        logFailure(what, std::current_exception());
    }
}

}  // namespace velmor
