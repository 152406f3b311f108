#pragma once

#include <functional>
#include <memory>

#include "host/BackgroundPool.hpp"
#include "host/ExitHandlers.hpp"
#include "host/ExitReason.hpp"
#include "host/UiThreadQueue.hpp"
#include "host/activity/ActivityReporter.hpp"
#include "host/bridge/BridgeHost.hpp"
#include "host/dialog/DialogService.hpp"
#include "host/store/StoreService.hpp"
#include "host/update/HttpClient.hpp"
#include "host/update/UpdateService.hpp"

namespace velmor::host {

// What the host serves behind the bridge, apart from the window: the store, updates, the dialogs, restart,
// starting at log-in and the application's queries, the background pool they run on, the activity reports,
// and their orderly end.
class HostServices {
public:
    using RequestExit = std::function<void(ExitReason reason)>;

    // Registers the services in the order of the application's list; `requestExit` ends the main loop
    // (UI thread only).
    HostServices(StoreService::DataFolderFn dataFolder, UpdateSettings updateSettings,
                 UpdateService::Launch launchInstaller, ShowMessageBox showMessageBox,
                 RequestExit requestExit);
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    BridgeHost& bridge() { return bridge_; }
    UiThreadQueue& uiThread() { return uiThread_; }
    Scheduler& pool() { return pool_; }

    // The setup step: the activity reports, which run until the end.
    void startActivityReports();

    // The orderly end: no more replies or events, transfers stop, the activity reports stop, the
    // background pool finishes what was asked of it (a store write still queued), and only then the exit
    // handlers write every store, so nothing sent before the end is missing from the file.
    void shutDown();

private:
    void registerApplicationQueries();
    void registerSessionAutostart();

    RequestExit requestExit_;
    ExitHandlers exitHandlers_;
    BackgroundPool pool_;
    UiThreadQueue uiThread_;
    BridgeHost bridge_;
    StoreService store_;
    std::unique_ptr<HttpClient> http_;
    UpdateService updates_;
    DialogService dialogs_;
    std::unique_ptr<ActivityReporter> activity_;
};

}  // namespace velmor::host
