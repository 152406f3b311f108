/*
 * Runs each pass as a chain of awaited host calls: look for a version, ask, install, restart. A
 * BridgeError from the first two ends the pass quietly, while one from installing or restarting is
 * reported in a message.
 */
#include "frontend/update/UpdateChecker.hpp"

#include <optional>
#include <string>

namespace velmor {

void UpdateChecker::startUpdateChecks() {
    // A second call would otherwise add a second interval.
    if (started_) return;
    started_ = true;
    startPass();
    loop_.setInterval(UPDATE_CHECK_INTERVAL_MS, [this] { startPass(); });
}

void UpdateChecker::startPass() {
    // No failure handler is given, as runUpdateCheck catches the BridgeError of each host call
    // itself.
    spawn(runUpdateCheck(), nullptr);
}

Task<void> UpdateChecker::runUpdateCheck() {
    Json update;
    try {
        update = co_await host_.checkForUpdate();
    } catch (const BridgeError&) {
        co_return;
    }
    // Any answer that is not an object counts as no update.
    if (!update.is_object()) co_return;

    const std::string question =
        "New version " + update.value("version", std::string()) + " is available. Update now?";
    const std::int64_t rid = update.value("rid", std::int64_t{0});
    bool accepted = false;
    try {
        accepted = co_await host_.ask(question, "Update Available", "info", "Update", "Later");
    } catch (const BridgeError&) {
        co_return;
    }
    if (!accepted) co_return;

    // Where the installer takes over, the program ends inside downloadAndInstall and nothing follows.
    std::optional<std::string> failure;
    try {
        co_await host_.downloadAndInstall(rid, [](const Json&) {});
        co_await host_.restart();
    } catch (const BridgeError& error) {
        // The text is kept for later because C++ does not allow co_await inside a catch handler.
        failure = error.what();
    }
    if (!failure) co_return;
    const std::string report = "Update failed: " + *failure;
    try {
        co_await host_.message(report, "Update Error", "error");
    } catch (const BridgeError&) {
    }
}

}  // namespace velmor
