/*
 * Turns typed calls into named requests with JSON arguments and checks the shape of answers that
 * carry a value. The wrappers go through invoke, which sends over the transport, suspends until
 * the reply and throws BridgeError when the host reports an error. Events come in the other way:
 * the transport calls deliver, which finds the handler by its listener id. Since a Task starts
 * only when awaited, a call that is not awaited sends nothing, and parameters are taken by value
 * so that they live in the coroutine.
 */
#include "frontend/runtime/HostBridge.hpp"

#include <memory>

namespace velmor {

HostBridge::HostBridge(bridge::Transport& transport, std::string window)
    : transport_(transport), window_(std::move(window)) {
    transport_.setEventReceiver([this](bridge::ListenerId id, const Json& event) { deliver(id, event); });
}

// Arguments are built before each co_await, and the awaiter is a named local: GCC 12 miscompiles braced
// JSON initialisers inside a co_await, and destroys a temporary awaiter there twice.
Task<Json> HostBridge::invoke(std::string operation, Json args) {
    // The lambda below is not mutable, so a request captured by value could not be moved out of
    // it; through the shared pointer it can, and copying the std::function does not copy the JSON.
    auto request =
        std::make_shared<bridge::Request>(bridge::Request{window_, std::move(operation), std::move(args)});
    CallbackAwaiter<bridge::Reply> replied([this, request](CallbackAwaiter<bridge::Reply>::Complete done) {
        transport_.request(std::move(*request), std::move(done));
    });
    bridge::Reply reply = co_await replied;
    // Wrappers that ignore the answer still depend on this throw: it is how a refusal reaches
    // their caller.
    if (!reply.ok()) throw BridgeError(*reply.error);
    co_return std::move(reply.value);
}

Task<void> HostBridge::startDragging() {
    co_await invoke("window.startDragging");
}

Task<void> HostBridge::closeWindow() {
    co_await invoke("window.close");
}

Task<void> HostBridge::setAlwaysOnTop(bool alwaysOnTop) {
    Json args = {{"alwaysOnTop", alwaysOnTop}};
    co_await invoke("window.setAlwaysOnTop", std::move(args));
}

Task<bool> HostBridge::isAlwaysOnTop() {
    const Json answer = co_await invoke("window.isAlwaysOnTop");
    // An answer of another type, such as null, counts as false instead of making get throw.
    co_return answer.is_boolean() && answer.get<bool>();
}

Task<void> HostBridge::setAutostart(bool autostart) {
    Json args = {{"enabled", autostart}};
    co_await invoke("autostart.setEnabled", std::move(args));
}

Task<bool> HostBridge::isAutostart() {
    const Json answer = co_await invoke("autostart.isEnabled");
    co_return answer.is_boolean() && answer.get<bool>();
}

Task<std::int64_t> HostBridge::storeLoad(std::string path, Json options) {
    Json args = {{"path", std::move(path)}, {"options", std::move(options)}};
    const Json rid = co_await invoke("store.load", std::move(args));
    if (!rid.is_number_integer()) throw BridgeError("store.load answered no handle");
    co_return rid.get<std::int64_t>();
}

Task<std::optional<Json>> HostBridge::storeGet(std::int64_t rid, std::string key) {
    // The host answers the pair [value, exists].
    Json args = {{"rid", rid}, {"key", std::move(key)}};
    Json pair = co_await invoke("store.get", std::move(args));
    // The size is checked before the index is used. [null, true] yields a stored null, while
    // [null, false] yields no value at all.
    if (!pair.is_array() || pair.size() != 2 || !pair[1].is_boolean())
        throw BridgeError("store.get answered no pair");
    if (!pair[1].get<bool>()) co_return std::nullopt;
    co_return std::move(pair[0]);
}

Task<void> HostBridge::storeSet(std::int64_t rid, std::string key, Json value) {
    Json args = {{"rid", rid}, {"key", std::move(key)}, {"value", std::move(value)}};
    co_await invoke("store.set", std::move(args));
}

Task<void> HostBridge::storeSave(std::int64_t rid) {
    Json args = {{"rid", rid}};
    co_await invoke("store.save", std::move(args));
}

Task<bool> HostBridge::ask(std::string message, std::string title, std::string kind, std::string okLabel,
                           std::string cancelLabel) {
    Json args = {{"message", std::move(message)},
                 {"title", std::move(title)},
                 {"kind", std::move(kind)},
                 {"okLabel", std::move(okLabel)},
                 {"cancelLabel", std::move(cancelLabel)}};
    const Json answer = co_await invoke("dialog.ask", std::move(args));
    co_return answer.is_boolean() && answer.get<bool>();
}

Task<void> HostBridge::message(std::string message, std::string title, std::string kind) {
    Json args = {{"message", std::move(message)}, {"title", std::move(title)}, {"kind", std::move(kind)}};
    co_await invoke("dialog.message", std::move(args));
}

Task<void> HostBridge::restart() {
    co_await invoke("process.restart");
}

Task<Json> HostBridge::checkForUpdate() {
    co_return co_await invoke("updater.check");
}

Task<void> HostBridge::downloadAndInstall(std::int64_t rid, EventHandler onEvent) {
    // The events come to a handler of their own, named in the request, as for a subscription.
    const bridge::ListenerId channel = nextListener_++;
    // Registered before the request goes out, so even the first event finds its handler. The
    // handler passes on just the payload; an event without one reaches onEvent as a JSON null.
    handlers_.emplace(channel, [onEvent = std::move(onEvent)](const Json& event) {
        onEvent(event.contains("payload") ? event.at("payload") : Json());
    });
    Json args = {{"rid", rid}, {"onEvent", channel}};
    // The error is held until the handler is erased, so the channel is removed on success and
    // failure alike.
    std::exception_ptr failure;
    try {
        co_await invoke("updater.downloadAndInstall", std::move(args));
    } catch (...) {
        failure = std::current_exception();
    }
    handlers_.erase(channel);
    if (failure) std::rethrow_exception(failure);
}

Task<bridge::ListenerId> HostBridge::listen(std::string event, EventHandler handler) {
    // The counter only goes up and is shared with downloads, so a late event for an old id does
    // not reach a newer handler.
    const bridge::ListenerId id = nextListener_++;
    handlers_.emplace(id, std::move(handler));
    try {
        Json args = {{"event", std::move(event)}, {"handler", id}};
        co_await invoke("event.listen", std::move(args));
    } catch (...) {
        // The caller gets no id when the request fails, so the entry has to be removed here.
        handlers_.erase(id);
        throw;
    }
    co_return id;
}

Task<void> HostBridge::unlisten(std::string event, bridge::ListenerId id) {
    Json args = {{"event", std::move(event)}, {"handler", id}};
    co_await invoke("event.unlisten", std::move(args));
    // Erased after the host has answered, so events that arrive in the meantime still reach the
    // handler.
    handlers_.erase(id);
}

void HostBridge::deliver(bridge::ListenerId id, const Json& event) {
    auto it = handlers_.find(id);
    // An event whose id has already been erased is dropped.
    if (it != handlers_.end()) it->second(event);
}

}  // namespace velmor
