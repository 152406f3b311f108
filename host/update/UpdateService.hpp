#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "bridge/Message.hpp"
#include "host/bridge/BridgeHost.hpp"
#include "host/update/HttpClient.hpp"
#include "host/update/InstallerFormat.hpp"
#include "host/update/ReleaseManifest.hpp"
#include "host/update/UpdateSettings.hpp"
#include "host/update/UpdateTarget.hpp"

namespace velmor::host {

// A failed check, download or installation; the text is what the front end is told.
class UpdateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host's half of updating: asks the release servers for a newer version, downloads it into memory,
// proves its signature with the built-in key, and hands the installer to the system. Nothing reaches
// the disk and nothing is started unless the signature holds. Thread-safe.
class UpdateService {
public:
    // Starts a verified installer (the system's part); throws std::runtime_error when it cannot.
    using Launch = std::function<void(const std::filesystem::path& installer, InstallerKind kind)>;
    // Download events: { "event": "Started", "data": { "contentLength" } }, then "Progress" with
    // { "chunkLength" } per chunk, then "Finished".
    using OnEvent = std::function<void(const bridge::Json& event)>;

    static constexpr std::size_t MANIFEST_LIMIT = 1024 * 1024;
    static constexpr std::size_t DOWNLOAD_LIMIT = 512 * 1024 * 1024;

    // `onInstallerStarted` runs once an installer has been handed over: the program should end.
    UpdateService(UpdateSettings settings, HttpClient& http, UpdateTarget target, Launch launch,
                  std::function<void()> onInstallerStarted);

    // Options { headers, timeout (ms), proxy, target, allowDowngrades }, all optional. The update record
    // { rid, currentVersion, version, date, body, rawJson }, or null when there is no newer release.
    bridge::Json check(const bridge::Json& options);
    // { rid } of an update record: download, verify, install. Returns only when the installer started.
    void downloadAndInstall(const bridge::Json& args, const OnEvent& onEvent);
    // The two halves: { rid } of an update record -> handle of the verified installer; { rid } of that.
    std::int64_t download(const bridge::Json& args, const OnEvent& onEvent);
    void install(const bridge::Json& args);

    // "updater.check", "updater.downloadAndInstall", "updater.download", "updater.install". A failure
    // is answered with the service's own text; the download events go to the handler named by the
    // request's "onEvent".
    void registerWith(BridgeHost& bridge);

    // From now on transfers stop at their next chance; for shutdown.
    void stop() { stopping_ = true; }

private:
    struct Record {
        std::string version;
        ReleaseDownload download;
    };
    struct VerifiedInstaller {
        std::string version;
        InstallerKind kind;
        std::string bytes;
    };

    std::optional<ReleaseManifest> fetchManifest(const bridge::Json& options, std::string_view targetName);
    VerifiedInstaller fetchVerified(const Record& record, const OnEvent& onEvent);
    std::string receive(const std::string& url, const OnEvent& onEvent);
    void verifySignature(std::string_view data, const std::string& signatureBase64) const;
    VerifiedInstaller identify(std::string version, std::string bytes) const;
    void hand(const VerifiedInstaller& installer);
    Record recordOf(const bridge::Json& args);
    HttpRequest requestFor(std::string url, std::string accept) const;

    UpdateSettings settings_;
    HttpClient& http_;
    UpdateTarget target_;
    Launch launch_;
    std::function<void()> onInstallerStarted_;
    std::atomic<bool> stopping_ = false;

    std::mutex mutex_;
    std::int64_t nextHandle_ = 1;
    std::map<std::int64_t, Record> records_;
    std::map<std::int64_t, VerifiedInstaller> verified_;
};

}  // namespace velmor::host
