#include "host/Host.hpp"

#include <string>

#include "host/AppIdentity.hpp"
#include "host/AssetsFolder.hpp"
#include "host/platform/DataFolder.hpp"
#include "host/platform/DesktopSettings.hpp"
#include "host/update/InstallerHandOff.hpp"

namespace velmor::host {

Host::Host(const FrontEndFactory& makeFrontEnd, UpdateSettings updateSettings,
           std::vector<std::string> programArguments)
    : bridge_(pool_, uiThread_),
      store_(pool_, dataFolder),
      updates_(
          std::move(updateSettings), http_, UpdateTarget::running(),
          [arguments = std::move(programArguments)](const std::filesystem::path& installer,
                                                    InstallerKind kind) {
              installer::start(installer, kind, arguments);
          },
          // The installer takes over: the program ends in order, with status 0, before it replaces it.
          [this] { uiThread_.post([this] { loop_->requestExit(ExitReason::Closed); }); }),
      dialogs_(showSdlMessageBox) {
    registerServices();
    const auto assets = assetsFolder();
    video_ = std::make_unique<SdlVideo>();
    window_ = std::make_unique<GameWindow>(desktop::displayScale(), assets / "icon" / "velmor.png");
    loop_ = std::make_unique<MainLoop>(*window_, uiThread_);
    windowService_ =
        std::make_unique<WindowService>(*window_, [this] { loop_->requestExit(ExitReason::Closed); });
    windowService_->registerWith(bridge_);
    registerApplicationQueries();
    frontEnd_ = makeFrontEnd(bridge_, assets);
    bridge_.attach(*frontEnd_);
    runSetup();
}

Host::~Host() {
    bridge_.close();
    updates_.stop();
    activity_.reset();
    pool_.shutdown();
    exitHandlers_.runAll();
    frontEnd_.reset();
    windowService_.reset();
    loop_.reset();
    window_.reset();
    video_.reset();
}

// In the order of the application's services; the link opener is left out, the front end never uses it.
void Host::registerServices() {
    bridge_.serveImmediate("store.load", [this](const bridge::Json& args) { return store_.load(args); });
    bridge_.serveImmediate("store.get", [this](const bridge::Json& args) { return store_.get(args); });
    bridge_.serveImmediate("store.set", [this](const bridge::Json& args) { return store_.set(args); });
    bridge_.serveImmediate("store.save", [this](const bridge::Json& args) { return store_.save(args); });
    exitHandlers_.add([this] { store_.saveAll(); });
    updates_.registerWith(bridge_);
    dialogs_.registerWith(bridge_);
    // Never answers: the program ends in order and a new copy starts.
    bridge_.serve("process.restart", [this](const bridge::Json&, const BridgeHost::Respond&) {
        loop_->requestExit(ExitReason::Restart);
    });
}

void Host::registerApplicationQueries() {
    bridge_.serveImmediate("app.name", [](const bridge::Json&) {
        return bridge::Reply::success(std::string(AppIdentity::kProductName));
    });
    bridge_.serveImmediate("app.version", [](const bridge::Json&) {
        return bridge::Reply::success(std::string(AppIdentity::kVersion));
    });
    bridge_.serveImmediate("app.identifier", [](const bridge::Json&) {
        return bridge::Reply::success(std::string(AppIdentity::kIdentifier));
    });
}

// The setup step: the activity reports, which run until the process ends.
void Host::runSetup() {
    activity_ =
        ActivityReporter::start(pool_, [this](bool active) { bridge_.emit("activity-changed", active); });
}

}  // namespace velmor::host
