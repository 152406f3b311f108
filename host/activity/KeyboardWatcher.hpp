#pragma once

namespace velmor::host {

// The process's one watcher of global keyboard input: it records the time of every key press and release
// in LastKeyTime::process(), and keeps it fresh while a key is held down, as the system's key repeat
// does. It knows which keys are down only until they are up again. Mouse input is never watched.
class KeyboardWatcher {
public:
    // Starts the watcher thread the first time; later calls do nothing.
    static void startOnce();

private:
    // The thread's body, one per platform. Returns only when the system input cannot be watched.
    static void run();
};

}  // namespace velmor::host
