/*
 * Routes front-end requests to registered handlers and carries the replies back. A request passes
 * the origin check, the allow list and the handler lookup, then becomes a job on the UI queue or
 * on its service's pool lane. Replies, refusals and events all leave through one shared outbox.
 * The handler map and the lane map have a mutex each, held for the map access and not while a
 * handler runs.
 */
#include "host/bridge/BridgeHost.hpp"

#include <exception>
#include <stdexcept>

#include "host/AppIdentity.hpp"
#include "host/bridge/AllowList.hpp"

namespace velmor::host {

// outbox_ is declared before events_ in the class, so it is already built when events_ receives
// it.
BridgeHost::BridgeHost(Scheduler& pool, UiThreadQueue& uiThread)
    : pool_(pool), uiThread_(uiThread), outbox_(std::make_shared<FrontEndOutbox>(uiThread)), events_(outbox_) {
    serveImmediate("event.listen", [this](const bridge::Json& args) { return events_.listen(args); });
    serveImmediate("event.unlisten", [this](const bridge::Json& args) { return events_.unlisten(args); });
    serveImmediate("event.emit", [this](const bridge::Json& args) { return events_.emitFromFrontEnd(args); });
    serveImmediate("event.emitTo", [this](const bridge::Json& args) { return events_.emitTo(args); });
}

void BridgeHost::serve(std::string_view operation, Handler handler) {
    if (!findAllowed(operation)) {
        throw std::logic_error("a service for \"" + std::string(operation) + "\", which is not permitted");
    }
    std::lock_guard lock(handlersMutex_);
    // A second registration replaces the first; a job that already holds the old handler keeps it
    // alive and finishes with it.
    handlers_.insert_or_assign(std::string(operation), std::make_shared<const Handler>(std::move(handler)));
}

void BridgeHost::serveImmediate(std::string_view operation, ImmediateHandler handler) {
    // The reply goes out before the wrapper returns, and an exception from the handler reaches the
    // catch blocks in request().
    serve(operation, [handler = std::move(handler)](const bridge::Json& args, const Respond& respond) {
        respond(handler(args));
    });
}

void BridgeHost::request(bridge::Request request, bridge::ReplyHandler onReply) {
    if (request.origin != AppIdentity::WINDOW_LABEL) {
        refuse(onReply, "\"" + request.operation + "\" refused: requests from window \"" + request.origin +
                            "\" are not permitted");
        return;
    }
    const auto runsOn = findAllowed(request.operation);
    if (!runsOn) {
        refuse(onReply, "\"" + request.operation + "\" is not permitted");
        return;
    }
    auto handler = findHandler(request.operation);
    if (!handler) {
        refuse(onReply, request.operation + " is not available");
        return;
    }
    // Picked before the job is built, because building it moves the request away, operation name
    // included.
    SerialLane* poolLane = *runsOn == RunsOn::Pool ? &poolLaneOf(request.operation) : nullptr;
    // Holds the outbox itself and not the host, so a handler can still answer late from another
    // thread; once closed, the outbox drops the reply.
    Respond respond = [outbox = outbox_, onReply = std::move(onReply)](bridge::Reply reply) {
        outbox->post([onReply, reply = std::move(reply)] { onReply(reply); });
    };
    auto job = [handler = std::move(handler), request = std::move(request), respond = std::move(respond)] {
        // Covers only what the handler does before it returns. A handler that passes respond to
        // another thread has to catch there itself.
        try {
            (*handler)(request.args, respond);
        } catch (const std::exception& error) {
            respond(bridge::Reply::failure(request.operation + " failed: " + error.what()));
        } catch (...) {
            respond(bridge::Reply::failure(request.operation + " failed"));
        }
    };
    if (poolLane != nullptr) {
        poolLane->post(std::move(job));
    } else {
        uiThread_.post(std::move(job));
    }
}

void BridgeHost::refuse(const bridge::ReplyHandler& onReply, std::string text) {
    outbox_->post([onReply, text = std::move(text)] { onReply(bridge::Reply::failure(text)); });
}

SerialLane& BridgeHost::poolLaneOf(std::string_view operation) {
    // "store.get" and "store.set" both give "store" and so share a lane. Without a dot, the whole
    // name is the service.
    const std::string_view service = operation.substr(0, operation.find('.'));
    std::lock_guard lock(lanesMutex_);
    auto lane = poolLanes_.find(service);
    // The reference outlives the lock: std::map does not move its nodes, and lanes are not erased.
    if (lane == poolLanes_.end()) lane = poolLanes_.emplace(std::string(service), SerialLane(pool_)).first;
    return lane->second;
}

std::shared_ptr<const BridgeHost::Handler> BridgeHost::findHandler(const std::string& operation) {
    std::lock_guard lock(handlersMutex_);
    const auto it = handlers_.find(operation);
    return it == handlers_.end() ? nullptr : it->second;
}

}  // namespace velmor::host
