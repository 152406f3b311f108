#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

// The boundary between the host and the front end. Everything that crosses it is a JSON value; a
// failure is a value with a text, never an exception.
namespace velmor::bridge {

using Json = nlohmann::json;

// Operation names are "<service>.<operation>", for example "window.startDragging" or "store.set".
struct Request {
    std::string origin;  // label of the window the request comes from
    std::string operation;
    Json args = Json::object();
};

struct Reply {
    Json value;
    std::optional<std::string> error;

    bool ok() const { return !error.has_value(); }
    static Reply success(Json value = nullptr) { return Reply{std::move(value), std::nullopt}; }
    static Reply failure(std::string text) { return Reply{nullptr, std::move(text)}; }
};

using ReplyHandler = std::function<void(Reply)>;
using ListenerId = std::int64_t;
// An event as the front end receives it: { "event": name, "id": listener id, "payload": value }.
using EventReceiver = std::function<void(ListenerId listener, const Json& event)>;

// The front end's end of the bridge. The host implements it.
//
// Events: the front end asks for "event.listen" with { "event": name, "handler": listener id } and
// from its completion on the host hands every event of that name to the receiver with that id.
class Transport {
public:
    virtual ~Transport() = default;

    // `onReply` runs exactly once, later, on the front-end thread, in the order the host completes requests.
    virtual void request(Request request, ReplyHandler onReply) = 0;
    // Where events go; they too arrive on the front-end thread.
    virtual void setEventReceiver(EventReceiver receiver) = 0;
};

}  // namespace velmor::bridge
