/*
 * Starts the watcher thread through one static object that all callers share.
 */
#include "host/activity/KeyboardWatcher.hpp"

#include "host/activity/OnceThread.hpp"

namespace velmor::host {

void KeyboardWatcher::startOnce() {
    static OnceThread watcher(&KeyboardWatcher::run);
    watcher.start();
}

}  // namespace velmor::host
