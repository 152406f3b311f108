#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "bridge/Message.hpp"
#include "host/bridge/FrontEndOutbox.hpp"

namespace velmor::host {

// Host-to-front-end events: who listens to what, and delivery through the front end's queue.
class EventHub {
public:
    explicit EventHub(std::shared_ptr<FrontEndOutbox> outbox) : outbox_(std::move(outbox)) {}

    void setReceiver(bridge::EventReceiver receiver);

    // Thread-safe. Hands { "event", "id", "payload" } to every listener of `event`; with none it is lost.
    void emit(std::string_view event, const bridge::Json& payload);
    // Thread-safe. Hands { "id", "payload" } to the one front-end handler `id`, such as the callback a
    // request carried; in the order sent.
    void sendTo(bridge::ListenerId id, const bridge::Json& payload);

    // The bridge operations: listen / unlisten { event, handler }, emit { event, payload },
    // emitTo { target, event, payload }.
    bridge::Reply listen(const bridge::Json& args);
    bridge::Reply unlisten(const bridge::Json& args);
    bridge::Reply emitFromFrontEnd(const bridge::Json& args);
    bridge::Reply emitTo(const bridge::Json& args);

private:
    std::shared_ptr<FrontEndOutbox> outbox_;
    std::mutex mutex_;
    std::multimap<std::string, bridge::ListenerId, std::less<>> listeners_;
    std::shared_ptr<const bridge::EventReceiver> receiver_;
};

}  // namespace velmor::host
