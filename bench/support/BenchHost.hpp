/*
 * Answers the front end's requests in-process: each reply is posted to the connected application
 * and delivered when that runs its pending work, while simulated typing goes straight to the event
 * receiver.
 */
#pragma once

#include <utility>

#include "bridge/Message.hpp"
#include "frontend/app/Application.hpp"

namespace velmor::bench {

// A host with an empty store that takes every request, and that can tell the front end whether the user
// types.
class BenchHost final : public bridge::Transport {
public:
    // Must come before the first request, which posts its reply through this pointer.
    void connect(Application& app) { app_ = &app; }

    void request(bridge::Request request, bridge::ReplyHandler onReply) override {
        bridge::Json value = nullptr;
        if (request.operation == "store.load") value = 1;
        if (request.operation == "store.get") value = bridge::Json::array({nullptr, false});
        if (request.operation == "event.listen")
            activityListener_ = request.args.at("handler").get<bridge::ListenerId>();
        // Calling onReply right here would break the Transport rule that a reply comes later,
        // after request() has returned.
        app_->post([onReply = std::move(onReply), value = std::move(value)] {
            onReply(bridge::Reply::success(value));
        });
    }
    void setEventReceiver(bridge::EventReceiver receiver) override { receiver_ = std::move(receiver); }

    // Needs a receiver and an earlier "event.listen", whose handler id is sent along.
    void userTypes(bool typing = true) {
        receiver_(activityListener_,
                  {{"event", "activity-changed"}, {"id", activityListener_}, {"payload", typing}});
    }

private:
    Application* app_ = nullptr;
    bridge::EventReceiver receiver_;
    bridge::ListenerId activityListener_ = 0;
};

}  // namespace velmor::bench
