#pragma once

namespace velmor::host {

// Why the main loop ended: the window was closed, or a restart was asked for.
enum class ExitReason { Closed, Restart };

}  // namespace velmor::host
