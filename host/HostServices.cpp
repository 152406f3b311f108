#include "host/HostServices.hpp"

#include <string>

#include "host/AppIdentity.hpp"
#include "host/bridge/Arguments.hpp"
#include "host/platform/SessionAutostart.hpp"

namespace velmor::host {

// In the order of the application's services; the link opener is left out, the front end never uses it.
HostServices::HostServices(StoreService::DataFolderFn dataFolder, UpdateSettings updateSettings,
                           UpdateService::Launch launchInstaller, ShowMessageBox showMessageBox,
                           RequestExit requestExit)
    : requestExit_(std::move(requestExit)),
      bridge_(pool_, uiThread_),
      store_(pool_, std::move(dataFolder)),
      http_(systemHttpClient()),
      updates_(std::move(updateSettings), *http_, UpdateTarget::running(), std::move(launchInstaller),
               // The installer takes over: the program ends in order, with status 0, before it replaces it.
               [this] { uiThread_.post([this] { requestExit_(ExitReason::Closed); }); }),
      dialogs_(std::move(showMessageBox)) {
    bridge_.serveImmediate("store.load", [this](const bridge::Json& args) { return store_.load(args); });
    bridge_.serveImmediate("store.get", [this](const bridge::Json& args) { return store_.get(args); });
    bridge_.serveImmediate("store.set", [this](const bridge::Json& args) { return store_.set(args); });
    bridge_.serveImmediate("store.save", [this](const bridge::Json& args) { return store_.save(args); });
    exitHandlers_.add([this] { store_.saveAll(); });
    updates_.registerWith(bridge_);
    dialogs_.registerWith(bridge_);
    // Never answers: the program ends in order and a new copy starts.
    bridge_.serve("process.restart", [this](const bridge::Json&, const BridgeHost::Respond&) {
        requestExit_(ExitReason::Restart);
    });
    registerApplicationQueries();
    registerSessionAutostart();
}

void HostServices::registerApplicationQueries() {
    bridge_.serveImmediate("app.name", [](const bridge::Json&) {
        return bridge::Reply::success(std::string(AppIdentity::PRODUCT_NAME));
    });
    bridge_.serveImmediate("app.version", [](const bridge::Json&) {
        return bridge::Reply::success(std::string(AppIdentity::VERSION));
    });
    bridge_.serveImmediate("app.identifier", [](const bridge::Json&) {
        return bridge::Reply::success(std::string(AppIdentity::IDENTIFIER));
    });
}

// Whether the program starts at log-in is the system's own record, read afresh on every question.
void HostServices::registerSessionAutostart() {
    bridge_.serveImmediate("autostart.isEnabled", [](const bridge::Json&) {
        return bridge::Reply::success(session_autostart::isEnabled());
    });
    bridge_.serveImmediate("autostart.setEnabled", [](const bridge::Json& args) {
        session_autostart::setEnabled(arguments::requireBool(args, "enabled"));
        return bridge::Reply::success();
    });
}

void HostServices::startActivityReports() {
    activity_ =
        ActivityReporter::start(pool_, [this](bool active) { bridge_.emit("activity-changed", active); });
}

void HostServices::shutDown() {
    bridge_.close();
    updates_.stop();
    activity_.reset();
    pool_.shutdown();
    exitHandlers_.runAll();
}

}  // namespace velmor::host
