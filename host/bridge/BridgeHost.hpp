#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "bridge/FrontEnd.hpp"
#include "bridge/Message.hpp"
#include "host/Scheduler.hpp"
#include "host/SerialLane.hpp"
#include "host/UiThreadQueue.hpp"
#include "host/bridge/EventHub.hpp"
#include "host/bridge/FrontEndOutbox.hpp"

namespace velmor::host {

// The host's end of the bridge. A request is served only when it comes from the window "main" and its
// operation is on the allow list; it then runs on the UI thread or the background pool, as the list
// says, and its reply reaches the front end through the front end's own queue. Anything else is refused
// with an error text and has no effect. Requests of one service start in the order they arrive, so two
// writes of one key cannot overtake each other on the pool's threads.
class BridgeHost final : public bridge::Transport {
public:
    // Hands the reply to the front end; callable from any thread, exactly once per request.
    using Respond = std::function<void(bridge::Reply)>;
    using Handler = std::function<void(const bridge::Json& args, Respond respond)>;
    using ImmediateHandler = std::function<bridge::Reply(const bridge::Json& args)>;

    BridgeHost(Scheduler& pool, UiThreadQueue& uiThread);

    // Registers the service of a permitted operation (std::logic_error for any other name). A handler
    // that throws answers the exception's text. Register before requests arrive.
    void serve(std::string_view operation, Handler handler);
    void serveImmediate(std::string_view operation, ImmediateHandler handler);

    // The front end exists only after the bridge it talks through; replies wait for it.
    void attach(bridge::FrontEnd& frontEnd) { outbox_->attach(frontEnd); }
    // Shutdown: from now on replies and events are dropped.
    void close() { outbox_->close(); }

    // Thread-safe event sending for host code.
    void emit(std::string_view event, const bridge::Json& payload) { events_.emit(event, payload); }
    // Thread-safe: a value for the front-end handler `id` that a request handed over as its callback.
    void sendTo(bridge::ListenerId id, const bridge::Json& payload) { events_.sendTo(id, payload); }

    void request(bridge::Request request, bridge::ReplyHandler onReply) override;
    void setEventReceiver(bridge::EventReceiver receiver) override {
        events_.setReceiver(std::move(receiver));
    }

private:
    void refuse(const bridge::ReplyHandler& onReply, std::string text);
    std::shared_ptr<const Handler> findHandler(const std::string& operation);
    SerialLane& poolLaneOf(std::string_view operation);

    Scheduler& pool_;
    UiThreadQueue& uiThread_;
    std::shared_ptr<FrontEndOutbox> outbox_;
    EventHub events_;
    std::mutex handlersMutex_;
    std::map<std::string, std::shared_ptr<const Handler>, std::less<>> handlers_;
    std::mutex lanesMutex_;
    std::map<std::string, SerialLane, std::less<>> poolLanes_;  // by service, the part before the '.'
};

}  // namespace velmor::host
