/*
 * Holds a fixed table of operation names, each tagged with where its handler must run, and answers
 * lookups against it. BridgeHost consults it twice: when a handler is registered, where an unknown
 * name is a programming error, and when a request arrives, where the tag picks the UI queue or a
 * pool lane. The table is a compile-time constant, so threads read it without a lock.
 */
#include "host/bridge/AllowList.hpp"

#include <algorithm>
#include <array>

namespace velmor::host {

namespace {

// Handlers tagged Ui take their turn in the UI thread's queue, so one that blocks holds up that
// thread; work that may wait belongs under Pool.
constexpr auto Ui = RunsOn::UiThread;
constexpr auto Pool = RunsOn::Pool;

// Store: no deleting, clearing, resetting, listing or reloading. Process: restart, never a plain exit.
constexpr std::array ALLOW_LIST = {
    AllowedOperation{"window.startDragging", Ui},
    AllowedOperation{"window.close", Ui},
    AllowedOperation{"window.setAlwaysOnTop", Ui},
    AllowedOperation{"window.isAlwaysOnTop", Ui},
    AllowedOperation{"window.title", Ui},
    AllowedOperation{"window.theme", Ui},
    AllowedOperation{"window.innerSize", Ui},
    AllowedOperation{"window.outerSize", Ui},
    AllowedOperation{"window.innerPosition", Ui},
    AllowedOperation{"window.outerPosition", Ui},
    AllowedOperation{"window.scaleFactor", Ui},
    AllowedOperation{"window.availableMonitors", Ui},
    AllowedOperation{"window.currentMonitor", Ui},
    AllowedOperation{"window.primaryMonitor", Ui},
    AllowedOperation{"window.monitorFromPoint", Ui},
    AllowedOperation{"window.cursorPosition", Ui},
    AllowedOperation{"window.isVisible", Ui},
    AllowedOperation{"window.isFocused", Ui},
    AllowedOperation{"window.isMinimized", Ui},
    AllowedOperation{"window.isMaximized", Ui},
    AllowedOperation{"window.isFullscreen", Ui},
    AllowedOperation{"window.isDecorated", Ui},
    AllowedOperation{"window.isResizable", Ui},
    AllowedOperation{"window.isClosable", Ui},
    AllowedOperation{"window.isMaximizable", Ui},
    AllowedOperation{"window.isMinimizable", Ui},
    AllowedOperation{"window.isEnabled", Ui},
    AllowedOperation{"event.listen", Ui},
    AllowedOperation{"event.unlisten", Ui},
    AllowedOperation{"event.emit", Ui},
    AllowedOperation{"event.emitTo", Ui},
    AllowedOperation{"store.load", Pool},
    AllowedOperation{"store.get", Pool},
    AllowedOperation{"store.set", Pool},
    AllowedOperation{"store.save", Pool},
    AllowedOperation{"dialog.ask", Pool},
    AllowedOperation{"dialog.message", Pool},
    AllowedOperation{"process.restart", Ui},
    AllowedOperation{"updater.check", Pool},
    AllowedOperation{"updater.downloadAndInstall", Pool},
    AllowedOperation{"updater.download", Pool},
    AllowedOperation{"updater.install", Pool},
    AllowedOperation{"autostart.isEnabled", Pool},
    AllowedOperation{"autostart.setEnabled", Pool},
    AllowedOperation{"app.name", Ui},
    AllowedOperation{"app.version", Ui},
    AllowedOperation{"app.identifier", Ui},
    AllowedOperation{"resources.close", Pool},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const AllowedOperation> allowList() {
    return ALLOW_LIST;
}

// Compares the whole name, case included: "window.close" gives UiThread and "store.get" gives
// Pool, while "window" or "store.clear" gives nullopt, which BridgeHost turns into a refusal.
std::optional<RunsOn> findAllowed(std::string_view operation) {
    const auto it = std::ranges::find(ALLOW_LIST, operation, &AllowedOperation::name);
    if (it == ALLOW_LIST.end()) return std::nullopt;
    return it->runsOn;
}

}  // namespace velmor::host
