#pragma once

#include "bridge/Message.hpp"
#include "host/bridge/BridgeHost.hpp"
#include "host/dialog/MessageBoxRequest.hpp"

namespace velmor::host {

// The bridge's "dialog.ask" and "dialog.message". Each box waits for the user on a thread of its own,
// so neither the window nor the background pool waits with it, and shutdown never has to: a box still
// open when the program ends goes with the process, and its late answer is dropped.
class DialogService {
public:
    explicit DialogService(ShowMessageBox show) : show_(std::move(show)) {}

    // { message, title, kind, okLabel, cancelLabel } -> true for the first button, false for the second
    // or a box closed without choosing.
    void ask(const bridge::Json& args, BridgeHost::Respond respond) const;
    // { message, title, kind } -> null once the box is dismissed.
    void message(const bridge::Json& args, BridgeHost::Respond respond) const;

    void registerWith(BridgeHost& bridge) const;

private:
    using Answer = bridge::Json (*)(int chosen);
    void showDetached(MessageBoxRequest request, Answer answer, BridgeHost::Respond respond) const;

    ShowMessageBox show_;
};

}  // namespace velmor::host
