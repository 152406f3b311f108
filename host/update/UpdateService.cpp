/*
 * Serves the update requests of the bridge, from looking for a release to starting its installer.
 * check() fetches a manifest and stores the matching download under a numeric handle; the later
 * calls take that handle, so the front end never supplies a download address or signature itself.
 * fetchVerified() receives the bytes, verifies the signature and identifies the installer, in that
 * order, and hand() writes and launches the result. The mutex guards the two handle maps and their
 * shared counter, and is not held during transfers or launches. The atomic stop flag is read by
 * both sinks and passed to each request.
 */
#include "host/update/UpdateService.hpp"

#include <fstream>

#include "host/AppIdentity.hpp"
#include "host/update/InstallerHandOff.hpp"
#include "host/update/Minisign.hpp"
#include "host/update/ZipReader.hpp"

namespace velmor::host {

namespace {

using bridge::Json;

constexpr std::string_view NO_MANIFEST = "Could not fetch a valid release JSON from the remote";
constexpr std::string_view INSECURE_ENDPOINT =
    "The configured updater endpoint must use a secure protocol like `https`.";

bool isSuccess(long status) {
    return status >= 200 && status < 300;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a value that contains `from` is not replaced
    // again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The endpoint with its template variables filled in, plain or percent-encoded.
std::string expand(std::string url, std::string_view target, std::string_view arch) {
    const std::pair<std::string_view, std::string_view> variables[] = {
        {"current_version", AppIdentity::VERSION}, {"target", target}, {"arch", arch}};
    // With target "linux" and arch "x86_64", "/{{target}}/{{arch}}" becomes "/linux/x86_64".
    for (const auto& [name, value] : variables) {
        replaceAll(url, "{{" + std::string(name) + "}}", value);
        replaceAll(url, "%7B%7B" + std::string(name) + "%7D%7D", value);
    }
    return url;
}

// A manifest body, up to the limit; a 204 or any other status is not read.
class ManifestSink final : public HttpResponseSink {
public:
    explicit ManifestSink(const std::atomic<bool>& stopping) : stopping_(stopping) {}

    bool begin(long status, std::optional<std::uint64_t> contentLength) override {
        status_ = status;
        // A declared length over the limit is refused before any body is read. Without one,
        // chunk() enforces the limit.
        tooLarge_ = contentLength && *contentLength > UpdateService::MANIFEST_LIMIT;
        return isSuccess(status) && status != 204 && !tooLarge_ && !stopping_;
    }
    bool chunk(std::string_view bytes) override {
        // The sum is tested before appending, so `body_` never grows past the limit; a body of
        // exactly 1048576 bytes still passes.
        tooLarge_ = body_.size() + bytes.size() > UpdateService::MANIFEST_LIMIT;
        if (tooLarge_ || stopping_) return false;
        body_ += bytes;
        return true;
    }

    long status() const { return status_; }
    bool tooLarge() const { return tooLarge_; }
    const std::string& body() const { return body_; }

private:
    const std::atomic<bool>& stopping_;
    long status_ = 0;
    bool tooLarge_ = false;
    std::string body_;
};

// A download held in memory, with its events.
class DownloadSink final : public HttpResponseSink {
public:
    DownloadSink(const UpdateService::OnEvent& onEvent, const std::atomic<bool>& stopping)
        : onEvent_(onEvent), stopping_(stopping) {}

    bool begin(long status, std::optional<std::uint64_t> contentLength) override {
        status_ = status;
        if (!isSuccess(status) || stopping_) return false;
        // Tested before the event, so an oversized download is refused without a "Started".
        if (contentLength && *contentLength > UpdateService::DOWNLOAD_LIMIT) return refuseTooLarge();
        onEvent_({{"event", "Started"},
                  {"data", {{"contentLength", contentLength ? Json(*contentLength) : Json()}}}});
        // The length is the server's claim, but the check above keeps this reservation within
        // DOWNLOAD_LIMIT.
        if (contentLength) body_.reserve(*contentLength);
        return true;
    }
    bool chunk(std::string_view bytes) override {
        // Needed even after begin(), since the length may have been absent or smaller than what
        // arrives.
        if (body_.size() + bytes.size() > UpdateService::DOWNLOAD_LIMIT) return refuseTooLarge();
        if (stopping_) return false;
        body_ += bytes;
        onEvent_({{"event", "Progress"}, {"data", {{"chunkLength", bytes.size()}}}});
        return true;
    }

    // The whole body, or the failure's text.
    std::string finish() {
        // The status comes first because begin() stops at a failed one before anything else is
        // recorded. "Finished" is sent only when all three checks pass, and it means received, not
        // verified: the signature is checked later. The body is moved out, so call this once.
        if (!isSuccess(status_))
            throw UpdateError("Download request failed with status: " + std::to_string(status_));
        if (tooLarge_) throw UpdateError("The download is larger than the limit of 512 MB");
        if (stopping_) throw UpdateError("The download was stopped because the program is ending");
        onEvent_({{"event", "Finished"}});
        return std::move(body_);
    }

private:
    // Drops what was received and returns false, so begin() and chunk() can pass the result on to
    // end the transfer.
    bool refuseTooLarge() {
        tooLarge_ = true;
        body_ = {};
        return false;
    }

    // Both references must outlive the sink, which holds here because receive() keeps the sink as
    // a local.
    const UpdateService::OnEvent& onEvent_;
    const std::atomic<bool>& stopping_;
    long status_ = 0;
    bool tooLarge_ = false;
    std::string body_;
};

std::int64_t handleArgument(const Json& args) {
    const auto rid = args.find("rid");
    if (rid == args.end() || !rid->is_number_integer())
        throw UpdateError("argument \"rid\" must be a handle");
    return rid->get<std::int64_t>();
}

// Answers a failure of the work with its own text; success is left to the work.
template <typename Work>
void answerFailure(const BridgeHost::Respond& respond, Work&& work) {
    // Catches std::exception rather than UpdateError alone, so a JSON type error, such as a text
    // given for "allowDowngrades", also becomes a failure reply.
    try {
        work();
    } catch (const std::exception& error) {
        respond(bridge::Reply::failure(error.what()));
    }
}

template <typename Work>
void answer(const BridgeHost::Respond& respond, Work&& work) {
    answerFailure(respond, [&] { respond(bridge::Reply::success(work())); });
}

}  // namespace

UpdateService::UpdateService(UpdateSettings settings, HttpClient& http, UpdateTarget target, Launch launch,
                             std::function<void()> onInstallerStarted)
    : settings_(std::move(settings)),
      http_(http),
      target_(target),
      launch_(std::move(launch)),
      onInstallerStarted_(std::move(onInstallerStarted)) {}

void UpdateService::registerWith(BridgeHost& bridge) {
    const auto eventsFor = [&bridge](const Json& args) -> OnEvent {
        const auto channel = args.find("onEvent");
        // Without a usable channel the events go to an empty function, so the download code can
        // send them unconditionally.
        if (channel == args.end() || !channel->is_number_integer()) return [](const Json&) {};
        // The id is copied, but the bridge is held by reference and must outlive the returned
        // function. The handlers below hold `this` in the same way.
        return [&bridge, id = channel->get<bridge::ListenerId>()](const Json& event) {
            bridge.sendTo(id, event);
        };
    };
    bridge.serve("updater.check", [this](const Json& args, const BridgeHost::Respond& respond) {
        answer(respond, [&] { return check(args.value("options", Json())); });
    });
    bridge.serve("updater.downloadAndInstall",
                 [this, eventsFor](const Json& args, const BridgeHost::Respond& respond) {
                     // On success the program ends and the request is never answered.
                     answerFailure(respond, [&] { downloadAndInstall(args, eventsFor(args)); });
                 });
    bridge.serve("updater.download", [this, eventsFor](const Json& args, const BridgeHost::Respond& respond) {
        answer(respond, [&] { return Json(download(args, eventsFor(args))); });
    });
    bridge.serve("updater.install", [this](const Json& args, const BridgeHost::Respond& respond) {
        // Success sends no reply here either: by then hand() has called onInstallerStarted_.
        answerFailure(respond, [&] { install(args); });
    });
}

HttpRequest UpdateService::requestFor(std::string url, std::string accept) const {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = {{"Accept", std::move(accept)},
                       {"User-Agent", std::string(AppIdentity::PRODUCT_NAME) + "-updater/" +
                                          std::string(AppIdentity::VERSION)}};
    request.connectTimeout = settings_.connectTimeout;
    request.stallTimeout = settings_.stallTimeout;
    request.trustedCertificates = settings_.trustedCertificates;
    // Points into this service, so a request must not outlive it. No total timeout is set here:
    // fetchManifest() adds one, while a download is given only the connect and stall timeouts and
    // may take long as long as data keeps coming.
    request.cancel = &stopping_;
    return request;
}

Json UpdateService::check(const Json& options) {
    if (!options.is_null() && !options.is_object()) throw UpdateError("the check options must be an object");
    const Json& given = options.is_object() ? options : Json::object();
    const std::string targetName = given.value("target", std::string(target_.os));
    // A given target is used unchanged for both the address and the platform lookup. Without one,
    // the address gets the system's name and the lookup the full platform key.
    const std::string platformKey = given.contains("target") ? targetName : std::string(target_.platformKey);

    const auto manifest = fetchManifest(given, targetName);
    if (!manifest) return nullptr;
    const auto current = SemanticVersion::parse(AppIdentity::VERSION);
    const bool allowDowngrades = given.value("allowDowngrades", false);
    // With downgrades allowed any different version is offered, so 1.9.0 is an update for 2.0.0;
    // otherwise only a higher one is. Versions that differ only in build data count as equal.
    if (allowDowngrades ? manifest->version == *current : manifest->version <= *current) return nullptr;

    Record record{manifest->versionText, {}};
    try {
        // Comes after the version test, so a manifest that lacks this platform is an error only
        // when its version would be offered.
        record.download = manifest->downloadFor(platformKey);
    } catch (const ManifestError& error) {
        throw UpdateError(error.what());
    }
    // Taken only now, so a slow server does not block other calls that need the maps.
    const std::lock_guard lock(mutex_);
    const std::int64_t rid = nextHandle_++;
    records_.emplace(rid, std::move(record));
    return {{"rid", rid},
            {"currentVersion", AppIdentity::VERSION},
            {"version", manifest->versionText},
            {"date", manifest->pubDate ? Json(*manifest->pubDate) : Json()},
            {"body", manifest->notes ? Json(*manifest->notes) : Json()},
            {"rawJson", manifest->raw}};
}

// The first valid manifest of the endpoints in order; nothing for a 204. Fails with the last refused
// manifest's text, or the general text when no endpoint answered with a manifest at all.
std::optional<ReleaseManifest> UpdateService::fetchManifest(const Json& options,
                                                            std::string_view targetName) {
    if (settings_.endpoints.empty()) return std::nullopt;
    for (const auto& endpoint : settings_.endpoints) {
        // All endpoints are checked before the first request, so one bad entry fails the check
        // with nothing sent. The comparison is case-sensitive.
        if (!endpoint.starts_with("https://")) throw UpdateError(std::string(INSECURE_ENDPOINT));
    }
    std::optional<std::string> lastRefusal;
    for (const auto& endpoint : settings_.endpoints) {
        HttpRequest request = requestFor(expand(endpoint, targetName, target_.arch), "application/json");
        request.totalTimeout = settings_.manifestTimeout;
        if (const auto headers = options.find("headers"); headers != options.end() && headers->is_object()) {
            for (const auto& [name, value] : headers->items()) {
                if (!value.is_string()) throw UpdateError("header \"" + name + "\" must be a text");
                // Replaces an existing entry, so the caller can override the Accept and User-Agent
                // values set by requestFor().
                request.headers.insert_or_assign(name, value.get<std::string>());
            }
        }
        if (const auto timeout = options.find("timeout"); timeout != options.end() && timeout->is_number()) {
            // Replaces the configured limit for each endpoint separately: with 5000 and two
            // endpoints, the check may take about 10 seconds.
            request.totalTimeout = std::chrono::milliseconds(timeout->get<std::int64_t>());
        }
        request.proxy = options.value("proxy", std::string());

        ManifestSink sink(stopping_);
        try {
            http_.get(request, sink);
        } catch (const HttpError&) {
            // An unreachable endpoint leaves `lastRefusal` alone. If the first endpoint sends a
            // bad manifest and the second cannot be reached, the error still tells what was wrong
            // with the first.
            continue;
        }
        // A 204 is a definite "no update", so the remaining endpoints are not asked.
        if (sink.status() == 204) return std::nullopt;
        if (!isSuccess(sink.status())) continue;
        if (sink.tooLarge()) {
            lastRefusal = "The release JSON is larger than the limit of 1 MB";
            continue;
        }
        try {
            return ReleaseManifest::parse(sink.body());
        } catch (const ManifestError& refusal) {
            lastRefusal = refusal.what();
        } catch (const std::invalid_argument&) {
            // Not JSON at all, such as an error page: as if the endpoint had not answered.
        }
    }
    throw UpdateError(lastRefusal.value_or(std::string(NO_MANIFEST)));
}

void UpdateService::downloadAndInstall(const Json& args, const OnEvent& onEvent) {
    hand(fetchVerified(recordOf(args), onEvent));
}

std::int64_t UpdateService::download(const Json& args, const OnEvent& onEvent) {
    // The transfer runs before the lock is taken; only storing the result needs it. Both maps draw
    // from one counter, so an update record and a verified installer never share a handle.
    auto installer = fetchVerified(recordOf(args), onEvent);
    const std::lock_guard lock(mutex_);
    const std::int64_t handle = nextHandle_++;
    verified_.emplace(handle, std::move(installer));
    return handle;
}

void UpdateService::install(const Json& args) {
    const std::int64_t handle = handleArgument(args);
    VerifiedInstaller installer;
    {
        const std::lock_guard lock(mutex_);
        const auto it = verified_.find(handle);
        if (it == verified_.end())
            throw UpdateError("No verified download has handle " + std::to_string(handle));
        // Copied, not moved, so the entry stays and the same handle can be used again if the
        // launch fails. The copy also lets hand() run without the lock.
        installer = it->second;
    }
    hand(installer);
}

UpdateService::Record UpdateService::recordOf(const Json& args) {
    const std::int64_t rid = handleArgument(args);
    const std::lock_guard lock(mutex_);
    const auto it = records_.find(rid);
    if (it == records_.end()) throw UpdateError("No update record has handle " + std::to_string(rid));
    return it->second;
}

UpdateService::VerifiedInstaller UpdateService::fetchVerified(const Record& record, const OnEvent& onEvent) {
    std::string bytes = receive(record.download.url, onEvent);
    // The signature covers the bytes as downloaded, so an archive is verified before it is opened.
    // A failure throws, and identify() is never reached.
    verifySignature(bytes, record.download.signature);
    return identify(record.version, std::move(bytes));
}

std::string UpdateService::receive(const std::string& url, const OnEvent& onEvent) {
    DownloadSink sink(onEvent, stopping_);
    try {
        http_.get(requestFor(url, "application/octet-stream"), sink);
    } catch (const HttpError& error) {
        throw UpdateError(error.what());
    }
    // A sink that refused the response leaves its reason in its own state; finish() turns that
    // into the error.
    return sink.finish();
}

void UpdateService::verifySignature(std::string_view data, const std::string& signatureBase64) const {
    // Signature and key are each the Base64 of a whole minisign text file, so they are decoded
    // first and parsed after. Returning without an exception is the only sign of success.
    const auto signatureText = minisign::decodeBase64(signatureBase64);
    if (!signatureText) throw UpdateError("The signature is not valid Base64");
    const auto keyText = minisign::decodeBase64(settings_.publicKey);
    if (!keyText) throw UpdateError("The update public key is not valid Base64");
    try {
        minisign::verify(minisign::parsePublicKey(*keyText), minisign::parseSignature(*signatureText), data);
    } catch (const minisign::MinisignError& error) {
        throw UpdateError(error.what());
    }
}

UpdateService::VerifiedInstaller UpdateService::identify(std::string version, std::string bytes) const {
    // Used both to pick the file inside an archive and to check the final bytes, so both forms
    // must hold an installer kind this target accepts.
    const auto accepted = [this](std::string_view contents) {
        const auto kind = identifyInstaller(contents);
        return kind && target_.accepts(*kind);
    };
    if (isZipArchive(bytes)) {
        std::optional<std::string> inner;
        try {
            inner = ZipReader::findFile(bytes, DOWNLOAD_LIMIT, accepted);
        } catch (const std::runtime_error& error) {
            throw UpdateError(error.what());
        }
        if (!inner) throw UpdateError("binary for the current target not found in the archive");
        bytes = std::move(*inner);
    }
    if (!accepted(bytes)) throw UpdateError("invalid updater binary format");
    // The earlier check guarantees that a kind is found. Braced initializers are evaluated left to
    // right, so the kind is read before `bytes` is moved away.
    return {std::move(version), *identifyInstaller(bytes), std::move(bytes)};
}

void UpdateService::hand(const VerifiedInstaller& installer) {
    // The version passed SemanticVersion::parse(), which allows only ASCII letters, digits, dots,
    // dashes and a plus, so it cannot add a path separator to these names.
    const std::string name = std::string(AppIdentity::PRODUCT_NAME) + "-" + installer.version;
    std::filesystem::path path;
    try {
        path = installer::createPrivateFolder(name + "-updater-") /
               (name + "-installer" + std::string(extensionOf(installer.kind)));
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(installer.bytes.data(), static_cast<std::streamsize>(installer.bytes.size()));
        // Closed before the test because the last buffered bytes are written here and may fail,
        // and before the launch because a file still open for writing may not be startable.
        file.close();
        if (!file) throw std::runtime_error("failed to write the installer to " + path.string());
        launch_(path, installer.kind);
    } catch (const std::runtime_error& error) {
        throw UpdateError(error.what());
    }
    // Reached only when the launch did not throw. It stands outside the try block, so an exception
    // from the callback is not reported as a failed launch.
    onInstallerStarted_();
}

}  // namespace velmor::host
