/*
 * Builds the program's parts in the order they depend on each other and takes them down in
 * reverse, after the services have shut down. The services reach the window and the loop through
 * callbacks, and the front end and the bridge are linked both ways.
 */
#include "host/Host.hpp"

#include "host/AssetsFolder.hpp"
#include "host/platform/DataFolder.hpp"
#include "host/platform/DesktopSettings.hpp"
#include "host/update/InstallerHandOff.hpp"

namespace velmor::host {

// `services_` is built while `window_` and `loop_` are still null. Its callbacks look them up when
// called, so they must not run before the body has made both.
Host::Host(const FrontEndFactory& makeFrontEnd, UpdateSettings updateSettings,
           std::vector<std::string> programArguments)
    : services_(
          dataFolder, std::move(updateSettings),
          [arguments = std::move(programArguments)](const std::filesystem::path& installer,
                                                    InstallerKind kind) {
              installer::start(installer, kind, arguments);
          },
          // Modal to the game window, which keeps drawing while the box waits on a thread of its own.
          [this](const MessageBoxRequest& request) { return showSdlMessageBox(request, window_->sdl()); },
          [this](ExitReason reason) { loop_->requestExit(reason); }) {
    const auto assets = assetsFolder();
    video_ = std::make_unique<SdlVideo>();
    window_ = std::make_unique<GameWindow>(desktop::displayScale(), assets / "icon" / "velmor.png");
    loop_ = std::make_unique<MainLoop>(*window_, services_.uiThread());
    windowService_ =
        std::make_unique<WindowService>(*window_, [this] { loop_->requestExit(ExitReason::Closed); });
    windowService_->registerWith(services_.bridge());
    frontEnd_ = makeFrontEnd(services_.bridge(), assets);
    // Needs the finished front end, which itself was made with the bridge.
    services_.bridge().attach(*frontEnd_);
    services_.startActivityReports();
}

// The services end first, while the front end, window and loop they may still use exist.
Host::~Host() {
    services_.shutDown();
    frontEnd_.reset();
    windowService_.reset();
    loop_.reset();
    window_.reset();
    video_.reset();
}

}  // namespace velmor::host
