/*
 * Turns two bridge operations into native message boxes. Arguments are parsed on the calling
 * thread, so a bad one throws back to the bridge, which answers with the failure. The box then
 * runs on a detached thread that sends the reply itself. The operations differ in their buttons
 * and in the function that turns the chosen index into JSON.
 */
#include "host/dialog/DialogService.hpp"

#include <exception>
#include <stdexcept>
#include <thread>

#include "host/AppIdentity.hpp"
#include "host/bridge/Arguments.hpp"

namespace velmor::host {

namespace {

// The match is exact: "Info" is refused, while an absent or null kind counts as "info".
MessageBoxRequest::Kind parseKind(const bridge::Json& args) {
    const std::string kind = arguments::optionalString(args, "kind", "info");
    if (kind == "info") return MessageBoxRequest::Kind::Info;
    if (kind == "warning") return MessageBoxRequest::Kind::Warning;
    if (kind == "error") return MessageBoxRequest::Kind::Error;
    throw std::invalid_argument("argument \"kind\" must be \"info\", \"warning\" or \"error\"");
}

MessageBoxRequest parseBox(const bridge::Json& args, std::vector<std::string> buttons) {
    return {arguments::optionalString(args, "title", std::string(AppIdentity::WINDOW_TITLE)),
            arguments::requireString(args, "message"), parseKind(args), std::move(buttons)};
}

}  // namespace

void DialogService::ask(const bridge::Json& args, BridgeHost::Respond respond) const {
    auto box = parseBox(args, {arguments::optionalString(args, "okLabel", "OK"),
                               arguments::optionalString(args, "cancelLabel", "Cancel")});
    // Buttons are numbered in list order, so OK is 0; 1 for Cancel and -1 for a closed box both
    // give false.
    showDetached(
        std::move(box), [](int chosen) { return bridge::Json(chosen == 0); }, std::move(respond));
}

void DialogService::message(const bridge::Json& args, BridgeHost::Respond respond) const {
    auto box = parseBox(args, {"OK"});
    showDetached(
        std::move(box), [](int) { return bridge::Json(); }, std::move(respond));
}

// The handlers capture this, so the service must outlive any request the bridge may still run.
void DialogService::registerWith(BridgeHost& bridge) const {
    bridge.serve("dialog.ask", [this](const bridge::Json& args, BridgeHost::Respond respond) {
        ask(args, std::move(respond));
    });
    bridge.serve("dialog.message", [this](const bridge::Json& args, BridgeHost::Respond respond) {
        message(args, std::move(respond));
    });
}

// Answer is a plain function pointer and can carry no captured state that would tie the thread to
// the service.
void DialogService::showDetached(MessageBoxRequest request, Answer answer,
                                 BridgeHost::Respond respond) const {
    // Detached on purpose: a thread waiting in a native box cannot be joined, and nothing it uses
    // belongs to the service (the answer goes through the bridge's outbox, which outlives it).
    std::thread([show = show_, request = std::move(request), answer, respond = std::move(respond)] {
        // The bridge's own catch blocks are on another thread, and an exception that leaves a
        // thread's function ends the process.
        try {
            respond(bridge::Reply::success(answer(show(request))));
        } catch (const std::exception& error) {
            respond(bridge::Reply::failure(error.what()));
        }
    }).detach();
}

}  // namespace velmor::host
