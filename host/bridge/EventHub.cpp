/*
 * Keeps which front-end handlers listen to which event and turns each value sent into one outbox
 * job per handler. Front-end requests change the listener table and can emit as well, on the same
 * path as host threads. One mutex guards the table and the receiver; it stays held while jobs are
 * posted, so they enter the outbox in the order of the calls. The outbox takes its own mutex
 * inside this one.
 */
#include "host/bridge/EventHub.hpp"

#include <stdexcept>

#include "host/AppIdentity.hpp"
#include "host/bridge/Arguments.hpp"

namespace velmor::host {

namespace {
std::string requireEventName(const bridge::Json& args) {
    std::string event = arguments::requireString(args, "event");
    if (event.empty()) throw std::invalid_argument("argument \"event\" must not be empty");
    return event;
}
}  // namespace

void EventHub::setReceiver(bridge::EventReceiver receiver) {
    std::lock_guard lock(mutex_);
    // Jobs already queued share ownership of the old receiver, so replacing it does not pull it
    // from under them.
    receiver_ = std::make_shared<const bridge::EventReceiver>(std::move(receiver));
}

// The listeners are those registered at this moment: one removed afterwards still gets what is
// already queued. Before a receiver is set, the event is dropped, not kept.
void EventHub::emit(std::string_view event, const bridge::Json& payload) {
    std::lock_guard lock(mutex_);
    if (!receiver_) return;
    const auto [first, last] = listeners_.equal_range(event);
    for (auto it = first; it != last; ++it) {
        const bridge::ListenerId id = it->second;
        bridge::Json object = {{"event", it->first}, {"id", id}, {"payload", payload}};
        // Runs later and without this lock, so the job owns its receiver and its JSON object.
        outbox_->post([receiver = receiver_, id, object = std::move(object)] { (*receiver)(id, object); });
    }
}

void EventHub::sendTo(bridge::ListenerId id, const bridge::Json& payload) {
    std::lock_guard lock(mutex_);
    if (!receiver_) return;
    bridge::Json object = {{"id", id}, {"payload", payload}};
    outbox_->post([receiver = receiver_, id, object = std::move(object)] { (*receiver)(id, object); });
}

// The id is chosen by the front end and returned unchanged. Registering the same pair twice makes
// two entries, and each gets the event.
bridge::Reply EventHub::listen(const bridge::Json& args) {
    std::string event = requireEventName(args);
    const bridge::ListenerId id = arguments::requireInteger(args, "handler");
    std::lock_guard lock(mutex_);
    listeners_.emplace(std::move(event), id);
    return bridge::Reply::success(id);
}

bridge::Reply EventHub::unlisten(const bridge::Json& args) {
    const std::string event = requireEventName(args);
    const bridge::ListenerId id = arguments::requireInteger(args, "handler");
    std::lock_guard lock(mutex_);
    const auto [first, last] = listeners_.equal_range(event);
    for (auto it = first; it != last; ++it) {
        // Removes a single entry, so a pair registered twice takes two calls. An id that is not
        // found still answers success.
        if (it->second == id) {
            listeners_.erase(it);
            break;
        }
    }
    return bridge::Reply::success();
}

bridge::Reply EventHub::emitFromFrontEnd(const bridge::Json& args) {
    const std::string event = requireEventName(args);
    // A missing payload is sent as null.
    emit(event, args.value("payload", bridge::Json()));
    return bridge::Reply::success();
}

bridge::Reply EventHub::emitTo(const bridge::Json& args) {
    const std::string target = arguments::requireString(args, "target");
    const std::string event = requireEventName(args);
    // "main" is the only window there is; an event for any other target finds no listener.
    if (target == AppIdentity::WINDOW_LABEL) emit(event, args.value("payload", bridge::Json()));
    return bridge::Reply::success();
}

}  // namespace velmor::host
