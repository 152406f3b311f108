#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/FrontEnd.hpp"
#include "host/HostServices.hpp"
#include "host/MainLoop.hpp"
#include "host/window/GameWindow.hpp"
#include "host/window/SdlVideo.hpp"
#include "host/window/WindowService.hpp"

namespace velmor::host {

using FrontEndFactory = std::function<std::unique_ptr<bridge::FrontEnd>(bridge::Transport& transport,
                                                                        const std::filesystem::path& assets)>;

// The host for the life of the program: its services, the window "main" with the front end in it, and
// the activity reports.
class Host {
public:
    // Start-up in order: the services, the window, the front end, the setup step. Throws when any of it
    // fails.
    // `programArguments` are the program's own (after its path), handed on to an update installer.
    Host(const FrontEndFactory& makeFrontEnd, UpdateSettings updateSettings,
         std::vector<std::string> programArguments);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    // The orderly shutdown: the services' end (the stores' exit save among it), then the window.
    ~Host();

    ExitReason run() { return loop_->run(*frontEnd_); }

private:
    HostServices services_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<MainLoop> loop_;
    std::unique_ptr<WindowService> windowService_;
    std::unique_ptr<bridge::FrontEnd> frontEnd_;
};

}  // namespace velmor::host
