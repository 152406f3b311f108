/*
 * Connects the bridge to one game window. The handlers share a single signature, which lets
 * registerWith keep them in one table and call them through a member pointer, and the private
 * helpers at the end serve several of them.
 */
#pragma once

#include <functional>

#include "host/bridge/BridgeHost.hpp"
#include "host/window/GameWindow.hpp"

namespace velmor::host {

// The bridge's "window.*" operations on the window "main": moving, closing, the topmost flag, and the
// read-only queries of the window and the displays. They run on the UI thread.
class WindowService {
public:
    // The window is kept by reference and must outlive the service; the close callback is moved in
    // and owned.
    WindowService(GameWindow& window, std::function<void()> close)
        : window_(window), close_(std::move(close)) {}

    // The registered handlers point back at this object, so it must neither move nor die while the
    // bridge may still call them.
    void registerWith(BridgeHost& bridge);

private:
    using Query = bridge::Json (WindowService::*)(const bridge::Json& args) const;

    // Const like the queries, to fit Query: the action changes the window behind the reference,
    // not the service.
    bridge::Json startDragging(const bridge::Json& args) const;
    bridge::Json close(const bridge::Json& args) const;
    bridge::Json setAlwaysOnTop(const bridge::Json& args) const;
    bridge::Json isAlwaysOnTop(const bridge::Json& args) const;
    bridge::Json title(const bridge::Json& args) const;
    bridge::Json theme(const bridge::Json& args) const;
    bridge::Json innerSize(const bridge::Json& args) const;
    bridge::Json outerSize(const bridge::Json& args) const;
    bridge::Json innerPosition(const bridge::Json& args) const;
    bridge::Json outerPosition(const bridge::Json& args) const;
    bridge::Json scaleFactor(const bridge::Json& args) const;
    bridge::Json availableMonitors(const bridge::Json& args) const;
    bridge::Json currentMonitor(const bridge::Json& args) const;
    bridge::Json primaryMonitor(const bridge::Json& args) const;
    bridge::Json monitorFromPoint(const bridge::Json& args) const;
    bridge::Json cursorPosition(const bridge::Json& args) const;
    bridge::Json isVisible(const bridge::Json& args) const;
    bridge::Json isFocused(const bridge::Json& args) const;
    bridge::Json isMinimized(const bridge::Json& args) const;
    bridge::Json isMaximized(const bridge::Json& args) const;
    bridge::Json isFullscreen(const bridge::Json& args) const;
    bridge::Json isDecorated(const bridge::Json& args) const;
    bridge::Json isResizable(const bridge::Json& args) const;
    bridge::Json fixedAnswerTrue(const bridge::Json& args) const;
    bridge::Json fixedAnswerFalse(const bridge::Json& args) const;

    bool hasFlag(unsigned int flag) const;
    // Takes SDL's display index; a negative one is allowed and gives null.
    bridge::Json monitor(int display) const;

    GameWindow& window_;
    // Decides what closing means; the service itself only calls it.
    std::function<void()> close_;
};

}  // namespace velmor::host
