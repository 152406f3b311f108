/*
 * Calls the stored handlers in turn; they stay stored, so a second `runAll` calls them again.
 */
#include "host/ExitHandlers.hpp"

namespace velmor::host {

void ExitHandlers::runAll() {
    for (const auto& handler : handlers_) {
        try {
            handler();
        } catch (...) {
        }
    }
}

}  // namespace velmor::host
