#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "bridge/Message.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

using Json = nlohmann::json;

// A host request that failed or was refused; `what()` is the host's text.
class BridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The front end's typed view of the host bridge. Every call completes on the front-end thread.
class HostBridge {
public:
    using EventHandler = std::function<void(const Json& event)>;

    explicit HostBridge(bridge::Transport& transport, std::string window = "main");
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Any operation by name; throws BridgeError with the host's text when it fails.
    Task<Json> invoke(std::string operation, Json args = Json::object());

    Task<void> startDragging();
    Task<void> closeWindow();
    Task<void> setAlwaysOnTop(bool alwaysOnTop);
    Task<bool> isAlwaysOnTop();
    // Whether the user's session starts the program at log-in, as the system has it.
    Task<void> setAutostart(bool autostart);
    Task<bool> isAutostart();

    Task<std::int64_t> storeLoad(std::string path, Json options);
    // The stored value, or nothing when the key is absent (a stored null is a value).
    Task<std::optional<Json>> storeGet(std::int64_t rid, std::string key);
    Task<void> storeSet(std::int64_t rid, std::string key, Json value);
    Task<void> storeSave(std::int64_t rid);

    Task<bool> ask(std::string message, std::string title, std::string kind, std::string okLabel,
                   std::string cancelLabel);
    Task<void> message(std::string message, std::string title, std::string kind);
    Task<void> restart();

    // The host's update record, or null when there is no newer release.
    Task<Json> checkForUpdate();
    // The download's events ({ "event": "Started", "Progress" or "Finished", "data" }) reach `onEvent`
    // while the call runs. Where the installer takes over, the program ends and this never completes.
    Task<void> downloadAndInstall(std::int64_t rid, EventHandler onEvent);

    // The subscription is in force once the task completes; the handler receives the whole event object.
    Task<bridge::ListenerId> listen(std::string event, EventHandler handler);
    Task<void> unlisten(std::string event, bridge::ListenerId id);

private:
    void deliver(bridge::ListenerId id, const Json& event);

    bridge::Transport& transport_;
    std::string window_;
    std::map<bridge::ListenerId, EventHandler> handlers_;
    bridge::ListenerId nextListener_ = 1;
};

}  // namespace velmor
