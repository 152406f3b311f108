#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/Message.hpp"
#include "frontend/runtime/FrontendLoop.hpp"

namespace velmor::test {

// A host double: records every request and answers it through the front-end loop, as the real host
// does, from a handler per operation (unknown operations succeed with null). Replies can be held back
// to show what happens while a request is pending.
class ScriptedTransport final : public bridge::Transport {
public:
    using Handler = std::function<bridge::Reply(const bridge::Json& args)>;

    explicit ScriptedTransport(FrontendLoop& loop) : loop_(loop) {}

    void on(const std::string& operation, Handler handler) { handlers_[operation] = std::move(handler); }
    // While held, replies queue up until release() posts them in order.
    void hold() { holding_ = true; }
    void release();

    // Sends an event to every id that has listened to `event`, through the front-end loop.
    void emit(const std::string& event, const bridge::Json& payload);

    const std::vector<bridge::Request>& requests() const { return requests_; }
    std::vector<bridge::Request> requestsFor(const std::string& operation) const;

    void request(bridge::Request request, bridge::ReplyHandler onReply) override;
    void setEventReceiver(bridge::EventReceiver receiver) override { receiver_ = std::move(receiver); }

private:
    FrontendLoop& loop_;
    std::map<std::string, Handler> handlers_;
    std::vector<bridge::Request> requests_;
    std::vector<std::function<void()>> held_;
    std::multimap<std::string, bridge::ListenerId> listeners_;
    bridge::EventReceiver receiver_;
    bool holding_ = false;
};

}  // namespace velmor::test
