/*
 * Logs a request, works out its reply at once and hands that reply over later through the
 * front-end loop. Holding delays the hand-over alone: the handler has already run, so the host
 * state it changes is new before release() posts the reply. Events take the same loop to the
 * listeners gathered from event.listen requests.
 */
#include "tests/support/ScriptedTransport.hpp"

namespace velmor::test {

void ScriptedTransport::request(bridge::Request request, bridge::ReplyHandler onReply) {
    requests_.push_back(request);
    bridge::Reply reply = bridge::Reply::success();
    // Listeners are only ever added: whether the front end stops handing events to a listener it
    // dropped is the front end's own doing, and tests see it.
    if (request.operation == "event.listen") {
        listeners_.emplace(request.args.at("event").get<std::string>(),
                           request.args.at("handler").get<bridge::ListenerId>());
    }
    if (auto it = handlers_.find(request.operation); it != handlers_.end()) reply = it->second(request.args);
    auto deliver = [this, onReply = std::move(onReply), reply = std::move(reply)] {
        // Posting keeps the reply from arriving inside request(), before the caller has finished
        // its own step.
        loop_.post([onReply, reply] { onReply(reply); });
    };
    if (holding_) {
        held_.push_back(std::move(deliver));
    } else {
        deliver();
    }
}

void ScriptedTransport::release() {
    holding_ = false;
    for (auto& deliver : held_) deliver();
    held_.clear();
}

void ScriptedTransport::emit(const std::string& event, const bridge::Json& payload) {
    auto [first, last] = listeners_.equal_range(event);
    for (auto it = first; it != last; ++it) {
        const bridge::ListenerId id = it->second;
        bridge::Json object = {{"event", event}, {"id", id}, {"payload", payload}};
        // The id and the event object are copied into the job, which runs after emit() has
        // returned; with no receiver set by then, the event is dropped.
        loop_.post([this, id, object] {
            if (receiver_) receiver_(id, object);
        });
    }
}

std::vector<bridge::Request> ScriptedTransport::requestsFor(const std::string& operation) const {
    std::vector<bridge::Request> found;
    for (const auto& request : requests_) {
        if (request.operation == operation) found.push_back(request);
    }
    return found;
}

}  // namespace velmor::test
