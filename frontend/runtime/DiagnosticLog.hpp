#pragma once

#include <exception>
#include <string_view>

#include "frontend/runtime/Task.hpp"

namespace velmor {

// Writes a failure to the diagnostic log (standard error): what failed, then the error's own text.
void logFailure(std::string_view what, std::exception_ptr error);

// An error handler for spawned work that logs its failure under `what`.
ErrorHandler logFailureAs(const char* what);

// Awaits `step`; a failure is logged under `what` and does not stop the awaiting coroutine (a store
// write whose record has taken the change either way).
Task<void> keepingOn(Task<void> step, const char* what);

}  // namespace velmor
