/*
 * Drives the update service over HTTPS against a local release server, from fetching a manifest to
 * handing over a verified installer. A test serves files through the shared kit, builds a service
 * for its endpoints and calls check, whose record carries the handle that the download needs. The
 * launcher callbacks only record what they are given, so no installer is run. Failures are
 * compared by their exact text in most cases, because that text is what the service reports to its
 * caller. The last test repeats the path through the bridge.
 */
#include "host/update/UpdateService.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/UiThreadQueue.hpp"
#include "host/update/HelperHttpClient.hpp"
#include "host/update/Minisign.hpp"
#include "tests/host/QueueFrontEnd.hpp"
#include "tests/support/ManualScheduler.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/update/ReleaseKit.hpp"

namespace velmor::host {
namespace {

using bridge::Json;
using namespace std::chrono_literals;

constexpr const char* NO_MANIFEST = "Could not fetch a valid release JSON from the remote";
constexpr const char* VERIFICATION_FAILED = "The signature verification failed";

// Builds a manifest in the form with a platforms object. The notes and pub_date fields come back
// in the check's record as body and date.
Json release(const std::string& version, Json platforms) {
    return {{"version", version},
            {"notes", "notes of " + version},
            {"pub_date", "2026-03-01T12:00:00Z"},
            {"platforms", std::move(platforms)}};
}

// The real service against the test release server, with the test authority trusted; the installer
// hand-off is recorded instead of run, and temporary folders go to a folder of the test's own.
class UpdateServiceTest : public ::testing::Test {
protected:
    // One kit serves the whole suite, so its server and keys are set up once. What a test
    // publishes is not cleared by the fixture, only the list of requests is.
    static void SetUpTestSuite() { kit = new test::ReleaseKit(); }
    static void TearDownTestSuite() {
        delete kit;
        kit = nullptr;
    }

    void SetUp() override {
        // An empty optional means that TMPDIR was not set, which TearDown must tell apart from an
        // empty value. The text is copied because the setenv below may invalidate the pointer from
        // getenv.
        previousTemporary =
            std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
        // With the temporary folder inside scratch, a test can see whether the service wrote
        // anything to disk by looking there.
        setenv("TMPDIR", scratch.path().c_str(), 1);
        kit->clearRequests();
    }
    void TearDown() override {
        if (previousTemporary) {
            setenv("TMPDIR", previousTemporary->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

    // Builds a new service and drops the one before, so a reference from an earlier call must not
    // be used after the next one. Without a key argument the service gets the kit's own public
    // key, which matches what sign() uses by default.
    UpdateService& service(std::vector<std::string> endpoints, UpdateTarget target = UpdateTarget::running(),
                           std::optional<std::string> key = std::nullopt) {
        UpdateSettings settings;
        settings.endpoints = std::move(endpoints);
        settings.publicKey = key.value_or(kit->publicKey());
        // Kept short so that the case with a silent server ends after seconds.
        settings.connectTimeout = 2s;
        settings.manifestTimeout = 2s;
        settings.stallTimeout = 1s;
        settings.trustedCertificates = kit->certificateAuthority();
        // The two callbacks stand at the end of an installation: the first records the path and
        // kind of the package, the second counts how often the start of an installer was
        // announced. Tests check both to tell a hand-over from a failure that came before it.
        service_ = std::make_unique<UpdateService>(
            std::move(settings), http, target,
            [this](const std::filesystem::path& path, InstallerKind kind) {
                launched.emplace_back(path, kind);
            },
            [this] { ++installerStarts; });
        return *service_;
    }

    // Serves a manifest offering `download` (signed as given) as version 0.2.0 for this system.
    std::vector<std::string> offer(const std::string& download, const std::string& signature,
                                   const std::string& platformKey = "linux-x86_64") {
        // The manifest has one fixed name, so each call replaces the offer of the call before. The
        // returned list can go straight into service().
        kit->put("offer.json",
                 release("0.2.0", {{platformKey, {{"url", kit->url(download)}, {"signature", signature}}}})
                     .dump());
        return {kit->url("offer.json")};
    }

    // check, then downloadAndInstall; the failure text or nothing, with the events seen.
    std::optional<std::string> install(UpdateService& updates) {
        // Cleared here so that the events belong to this one installation, even when a test loops
        // over many.
        events.clear();
        try {
            const Json record = updates.check(Json::object());
            // A missing offer gets a text of its own; returning nothing would look like a
            // successful installation.
            if (record.is_null()) return "no update";
            updates.downloadAndInstall({{"rid", record["rid"]}},
                                       [this](const Json& event) { events.push_back(event); });
            return std::nullopt;
        } catch (const UpdateError& error) {
            // Only UpdateError is turned into text. An exception of another type leaves the helper
            // and fails the test.
            return error.what();
        }
    }

    // Gives the failure text, or nothing when check returned normally, whether or not it found an
    // update.
    std::optional<std::string> checkFails(UpdateService& updates) {
        try {
            updates.check(Json::object());
            return std::nullopt;
        } catch (const UpdateError& error) {
            return error.what();
        }
    }

    static inline test::ReleaseKit* kit = nullptr;
    test::TempFolder scratch;
    std::optional<std::string> previousTemporary;
    HelperHttpClient http{VELMOR_FETCH_HELPER};
    std::unique_ptr<UpdateService> service_;
    std::vector<std::pair<std::filesystem::path, InstallerKind>> launched;
    int installerStarts = 0;
    std::vector<Json> events;
};

struct ManifestCase {
    const char* name;
    std::vector<std::string> paths;  // endpoints, on the test server
    Json manifest;                   // served as manifest.json when not null
    std::optional<std::string> failure;
    std::optional<std::string> version;  // of the update offered; neither: no update
};

TEST_F(UpdateServiceTest, ChecksAnswerUpdatesNullOrThePartsTexts) {
    // The check neither fetches the package nor verifies its signature, so an address under the
    // reserved .invalid domain is enough for these cases.
    const Json linux = {{"linux-x86_64", {{"url", "https://example.invalid/a.deb"}, {"signature", "c2ln"}}}};
    const Json windowsOnly = {
        {"windows-x86_64", {{"url", "https://example.invalid/a.exe"}, {"signature", "c2ln"}}}};
    const std::vector<std::string> manifest = {"manifest.json"};
    kit->put("page.html", "<html><body>Service unavailable</body></html>");
    // 1100 * 1024 is 1,126,400 characters, over the limit whether a megabyte is counted as
    // 1,000,000 or 1,048,576 bytes. It is served without a length header, so the limit has to act
    // on the bytes received.
    kit->put("large.json", "{\"version\": \"0.2.0\", \"notes\": \"" + std::string(1100 * 1024, 'x') + "\"}");
    // The running version is 0.1.13, which decides the version cases: 0.1.14-beta.1 lies above it
    // and is offered, while 0.1.13-rc.1 lies below it and is not. A failing endpoint is passed
    // over when a later one answers; when none does, the general text about the release JSON is
    // the result.
    const ManifestCase cases[] = {
        {"204", {"status/204"}, nullptr, std::nullopt, std::nullopt},
        {"404", {"status/404"}, nullptr, NO_MANIFEST, std::nullopt},
        {"500", {"status/500"}, nullptr, NO_MANIFEST, std::nullopt},
        {"HTML body", {"page.html"}, nullptr, NO_MANIFEST, std::nullopt},
        {"silent server", {"silent/manifest.json"}, nullptr, NO_MANIFEST, std::nullopt},
        {"redirect to plain HTTP",
         {"redirect-http/manifest.json"},
         release("0.2.0", linux),
         NO_MANIFEST,
         std::nullopt},
        {"larger than 1 MB",
         {"nolength/large.json"},
         nullptr,
         "The release JSON is larger than the limit of 1 MB",
         std::nullopt},
        {"newer", manifest, release("0.2.0", linux), std::nullopt, "0.2.0"},
        {"after a 500, the next endpoint",
         {"status/500", "manifest.json"},
         release("0.2.0", linux),
         std::nullopt,
         "0.2.0"},
        {"through an HTTPS redirect",
         {"redirect/manifest.json"},
         release("0.2.0", linux),
         std::nullopt,
         "0.2.0"},
        {"equal version", manifest, release("0.1.13", linux), std::nullopt, std::nullopt},
        {"older version", manifest, release("0.1.9", linux), std::nullopt, std::nullopt},
        {"pre-release of the next version", manifest, release("0.1.14-beta.1", linux), std::nullopt,
         "0.1.14-beta.1"},
        {"pre-release of this version", manifest, release("0.1.13-rc.1", linux), std::nullopt, std::nullopt},
        {"no entry for this system", manifest, release("0.1.14", windowsOnly),
         "the platform `linux-x86_64` was not found on the response `platforms` object", std::nullopt},
        {"top-level url and signature",
         manifest,
         {{"version", "0.2.0"}, {"url", "https://example.invalid/a.deb"}, {"signature", "c2ln"}},
         std::nullopt,
         "0.2.0"},
        {"no url",
         manifest,
         {{"version", "0.2.0"}, {"signature", "c2ln"}},
         "the `url` field was not set on the updater response",
         std::nullopt},
        {"no signature",
         manifest,
         {{"version", "0.2.0"}, {"url", "https://example.invalid/a.deb"}},
         "the `signature` field was not set on the updater response",
         std::nullopt},
        {"no version",
         manifest,
         {{"platforms", linux}},
         "the `version` field was not set on the updater response",
         std::nullopt},
        {"platform entry without a signature", manifest,
         release("0.2.0", {{"linux-x86_64", {{"url", "https://example.invalid/a.deb"}}}}),
         "the `signature` field was not set on the updater response", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases with a null manifest publish nothing here, as their endpoints answer with a
        // status, another file or not at all.
        if (!c.manifest.is_null()) kit->put("manifest.json", c.manifest.dump());
        std::vector<std::string> endpoints;
        for (const auto& path : c.paths) endpoints.push_back(kit->url(path));
        auto& updates = service(endpoints);
        try {
            const Json record = updates.check(Json::object());
            // The streamed text is evaluated only when the expectation fails, which is when
            // c.failure holds a value, so reading it there is valid.
            EXPECT_FALSE(c.failure) << "no failure, expected " << *c.failure;
            if (c.version) {
                ASSERT_TRUE(record.is_object()) << record;
                EXPECT_EQ(record["version"], *c.version);
                EXPECT_EQ(record["currentVersion"], "0.1.13");
                // The record carries the manifest as it was served, with the entries for other
                // systems included.
                EXPECT_EQ(record["rawJson"], c.manifest);
                EXPECT_TRUE(record["rid"].is_number_integer());
            } else {
                EXPECT_TRUE(record.is_null()) << record;
            }
        } catch (const UpdateError& error) {
            // For a case that expected success, value_or supplies a text that differs from the
            // error, so the report shows the unexpected failure.
            EXPECT_EQ(c.failure.value_or("no failure"), error.what());
        }
    }
}

TEST_F(UpdateServiceTest, ABadPublicationDateIsRefusedWithItsText) {
    Json manifest =
        release("0.2.0", {{"linux-x86_64", {{"url", "https://example.invalid/a"}, {"signature", "c2ln"}}}});
    // In turn: not a date at all, a day that February does not have, an hour past 23, and a time
    // without an offset from UTC.
    for (const char* date :
         {"yesterday", "2026-02-30T10:00:00Z", "2026-03-01 25:00:00Z", "2026-03-01T10:00:00"}) {
        SCOPED_TRACE(date);
        manifest["pub_date"] = date;
        kit->put("dated.json", manifest.dump());
        const auto failure = checkFails(service({kit->url("dated.json")}));
        ASSERT_TRUE(failure);
        // Only the fixed start is compared; the detail after it is left open.
        EXPECT_TRUE(failure->starts_with("invalid value for `pub_date`: ")) << *failure;
    }
    // A fraction and an offset are accepted, and the record repeats the date as written instead of
    // converting it to UTC.
    manifest["pub_date"] = "2026-03-01T10:00:00.25+01:00";
    kit->put("dated.json", manifest.dump());
    const Json record = service({kit->url("dated.json")}).check(Json::object());
    EXPECT_EQ(record["date"], "2026-03-01T10:00:00.25+01:00");
    EXPECT_EQ(record["body"], "notes of 0.2.0");
}

TEST_F(UpdateServiceTest, ARequestNamesJsonAndTheUpdaterAndFillsInTheTemplate) {
    // This manifest has an empty platforms object, yet the check below gives null and not a
    // failure about a missing platform. The version is compared first, and an equal one ends the
    // check.
    kit->put("linux/x86_64/0.1.13.json", release("0.1.13", Json::object()).dump());
    service({kit->url("{{target}}/{{arch}}/{{current_version}}.json"),
             kit->url("%7B%7Btarget%7D%7D/%7B%7Barch%7D%7D/%7B%7Bcurrent_version%7D%7D.json")});
    EXPECT_TRUE(service_->check(Json::object()).is_null());
    const auto requests = kit->requests();
    ASSERT_EQ(requests.size(), 1u);  // the first endpoint answered
    // The kit logs a request as one line with tabs between its parts: the path with the template
    // filled in, the JSON type, and the updater's name with the running version.
    EXPECT_EQ(requests[0], "/linux/x86_64/0.1.13.json\tapplication/json\tvelmor-updater/0.1.13");
}

TEST_F(UpdateServiceTest, NoEndpointMeansNoRequestAndNoUpdate) {
    EXPECT_TRUE(service({}).check(Json::object()).is_null());
    EXPECT_TRUE(kit->requests().empty());
}

TEST_F(UpdateServiceTest, AnEndpointThatIsNotHttpsIsRefusedBeforeAnyRequest) {
    // The first endpoint is a proper HTTPS one. That the server still saw no request shows that
    // the whole list is examined before the first endpoint is asked.
    EXPECT_EQ(checkFails(service({kit->url("manifest.json"), "http://127.0.0.1:1/latest.json"})),
              "The configured updater endpoint must use a secure protocol like `https`.");
    EXPECT_TRUE(kit->requests().empty());
}

TEST_F(UpdateServiceTest, AnUnreachableServerIsNoManifest) {
    // A refused connection gives the same text as a bad answer, so the caller sees one failure for
    // both.
    EXPECT_EQ(checkFails(service({"https://127.0.0.1:1/latest.json"})), NO_MANIFEST);
}

struct DownloadCase {
    const char* name;
    std::string download;   // served path of the download
    std::string signature;  // Base64 of its signature file
    std::optional<std::string> failure;
};

TEST_F(UpdateServiceTest, DownloadsInstallOnlyWhatTheReleaseKeySigned) {
    const std::string& deb = kit->debianPackage();
    kit->put("good.deb", deb);
    // Three signatures of the same file: the default pre-hashed form, the legacy form, and one
    // made with a different key.
    const std::string prehashed = kit->sign("good.deb");
    const std::string legacy = kit->sign("good.deb", true);
    const std::string otherKey = kit->sign("good.deb", false, "other");
    std::string changed = deb;
    // Flips the lowest bit of the middle byte. The length stays the same, so a check of the size
    // alone would not notice.
    changed[changed.size() / 2] ^= 0x01;
    kit->put("changed.deb", changed);
    kit->put("truncated.deb", deb.substr(0, deb.size() - 100));
    kit->put("notes.txt", "release notes, not an installer\n");
    kit->put("bundle/velmor.deb", deb);
    kit->put("bundle/readme.txt", "read me\n");
    // The archive lists the readme before the package, so taking simply the first entry would not
    // find the installer.
    kit->zip("with-installer.zip", {"bundle/readme.txt", "bundle/velmor.deb"});
    kit->zip("without-installer.zip", {"bundle/readme.txt"});
    std::string forgedComment = *minisign::decodeBase64(prehashed);
    // The search text is 18 characters long, its newline included, so the insertion falls right at
    // the start of the comment's own text. The newline is needed because "untrusted comment: " on
    // the first line also contains "trusted comment: ".
    forgedComment.insert(forgedComment.find("\ntrusted comment: ") + 18, "forged ");

    // The cases also fix the order of the steps. A signed text file gets past the signature and
    // fails on its format, while a changed package fails on the signature although it still looks
    // like a package.
    const DownloadCase cases[] = {
        {"good, pre-hashed", "good.deb", prehashed, std::nullopt},
        {"good, legacy", "good.deb", legacy, std::nullopt},
        {"no length header", "nolength/good.deb", prehashed, std::nullopt},
        {"a zip holding the installer", "with-installer.zip", kit->sign("with-installer.zip"), std::nullopt},
        {"signed by another key", "good.deb", otherKey, VERIFICATION_FAILED},
        {"one byte changed", "changed.deb", prehashed, VERIFICATION_FAILED},
        {"truncated", "truncated.deb", prehashed, VERIFICATION_FAILED},
        {"trusted comment changed", "good.deb", test::base64(forgedComment), VERIFICATION_FAILED},
        {"signature not Base64", "good.deb", "not base64!", "The signature is not valid Base64"},
        {"signature text malformed", "good.deb", test::base64("untrusted comment: x\nnonsense\n"),
         "Invalid encoding in minisign data"},
        {"a zip without an installer", "without-installer.zip", kit->sign("without-installer.zip"),
         "binary for the current target not found in the archive"},
        {"signed, but no installer", "notes.txt", kit->sign("notes.txt"), "invalid updater binary format"},
        {"missing", "absent.deb", prehashed, "Download request failed with status: 404"},
        {"announced over the limit", "claims-huge/x.deb", prehashed,
         "The download is larger than the limit of 512 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so the records of the case before have to be
        // cleared by hand.
        launched.clear();
        installerStarts = 0;
        auto& updates = service(offer(c.download, c.signature));
        EXPECT_EQ(install(updates), c.failure);
        if (c.failure) {
            EXPECT_TRUE(launched.empty());
            EXPECT_EQ(installerStarts, 0);
            // Covers the rule that a download is verified and recognised before it is written. It
            // relies on the successful cases removing their folder below.
            EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "something reached the disk";
            continue;
        }
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(installerStarts, 1);
        const auto& [path, kind] = launched[0];
        EXPECT_EQ(kind, InstallerKind::Deb);
        EXPECT_EQ(path.filename(), "velmor-0.2.0-installer.deb");
        // The package lies in a folder of its own directly under the temporary folder: scratch,
        // then velmor-0.2.0-updater- with a suffix, then the installer file.
        EXPECT_EQ(path.parent_path().parent_path(), scratch.path());
        EXPECT_TRUE(path.parent_path().filename().string().starts_with("velmor-0.2.0-updater-"));
        struct stat folder {};
        ASSERT_EQ(stat(path.parent_path().c_str(), &folder), 0);
        // The mask drops the file type bits from st_mode. What remains must be 0700, so other
        // users can neither list the folder nor replace the package in it.
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        // In the zip case this compares the package taken out of the archive, not the archive
        // itself.
        EXPECT_TRUE(test::readFile(path) == deb) << "the package written is not the one signed";
        // Without this the next failing case would find the folder and report that something
        // reached the disk.
        std::filesystem::remove_all(path.parent_path());

        // Started, one Progress per chunk adding up to the download, Finished.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front()["event"], "Started");
        EXPECT_EQ(events.back(), Json({{"event", "Finished"}}));
        std::uint64_t received = 0;
        // Skips the first and last events, which were checked above, so each one between them has
        // to be a Progress.
        for (std::size_t i = 1; i + 1 < events.size(); ++i) {
            EXPECT_EQ(events[i]["event"], "Progress");
            received += events[i]["data"]["chunkLength"].get<std::uint64_t>();
        }
        // The nolength/ prefix is a way of serving and not part of the file name, so the size is
        // read from good.deb. For a zip it is the size of the archive, since progress counts the
        // bytes downloaded.
        const std::uint64_t served =
            kit->read(c.download.starts_with("nolength/") ? "good.deb" : c.download).size();
        EXPECT_EQ(received, served);
        const Json announced = events.front()["data"]["contentLength"];
        // Without a length header the announced length is null, not zero, so a listener can tell
        // that the total is unknown.
        EXPECT_EQ(announced, c.download.starts_with("nolength/") ? Json() : Json(served));
    }
}

TEST_F(UpdateServiceTest, AMalformedOrForeignReleaseKeyVerifiesNothing) {
    kit->put("good.deb", kit->debianPackage());
    const auto endpoints = offer("good.deb", kit->sign("good.deb"));
    // The key text is valid Base64 but does not hold a usable key, so the failure is about the
    // encoding. The second key is well formed and simply not the one that signed, which gives the
    // verification failure.
    EXPECT_EQ(
        install(service(endpoints, UpdateTarget::running(), test::base64("untrusted comment: k\nRWQ=\n"))),
        "Invalid encoding in minisign data");
    EXPECT_EQ(install(service(endpoints, UpdateTarget::running(), kit->publicKey("other"))),
              VERIFICATION_FAILED);
    EXPECT_TRUE(launched.empty());
}

TEST_F(UpdateServiceTest, OnWindowsAnNsisInstallerIsHandedOverAsAnExe) {
    const std::string nsis =
        "MZ" + std::string(200, '\0') + "\xEF\xBE\xAD\xDENullsoftInst" + std::string(50, 'x');
    kit->put("setup.exe", nsis);
    // Giving the target explicitly lets the Windows path be tested on the system the tests run on.
    // Its last field is the key looked up under platforms.
    const UpdateTarget windows{"windows", "x86_64", "windows-x86_64"};
    EXPECT_EQ(install(service(offer("setup.exe", kit->sign("setup.exe"), "windows-x86_64"), windows)),
              std::nullopt);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].second, InstallerKind::Nsis);
    EXPECT_EQ(launched[0].first.filename(), "velmor-0.2.0-installer.exe");

    // A Debian package is no installer there.
    kit->put("good.deb", kit->debianPackage());
    // The package is correctly signed and would be accepted on Linux; the target decides which
    // kinds count as installers.
    EXPECT_EQ(install(service(offer("good.deb", kit->sign("good.deb"), "windows-x86_64"), windows)),
              "invalid updater binary format");
}

TEST_F(UpdateServiceTest, AFailedDownloadLeavesTheRecordUsable) {
    kit->put("later.deb", kit->debianPackage());
    auto& updates = service(offer("later.deb", kit->sign("later.deb")));
    // The file had to exist for sign(), so it is removed only after the offer is made. The
    // manifest then names a package that the server answers with 404.
    std::filesystem::remove(kit->root() / "later.deb");
    const Json record = updates.check(Json::object());
    // Both attempts use the handle from the one check above, so the second succeeds only if the
    // failure left the record in place.
    const auto attempt = [&]() -> std::optional<std::string> {
        try {
            updates.downloadAndInstall({{"rid", record["rid"]}}, [](const Json&) {});
            return std::nullopt;
        } catch (const UpdateError& error) {
            return error.what();
        }
    };
    EXPECT_EQ(attempt(), "Download request failed with status: 404");
    // The same bytes are published again, so the signature already in the manifest still fits
    // them.
    kit->put("later.deb", kit->debianPackage());
    EXPECT_EQ(attempt(), std::nullopt);
    EXPECT_EQ(launched.size(), 1u);
}

// The two halves: download verifies and keeps the installer on the host; install takes only that handle.
TEST_F(UpdateServiceTest, TheHalvesInstallOnlyADownloadTheyVerified) {
    kit->put("good.deb", kit->debianPackage());
    auto& updates = service(offer("good.deb", kit->sign("good.deb")));
    const Json record = updates.check(Json::object());
    // Returns a handle for the verified download, separate from the one for the update record.
    const std::int64_t verified = updates.download({{"rid", record["rid"]}}, [](const Json&) {});
    EXPECT_TRUE(launched.empty());
    // The record's handle names an update, not a verified download, so install must refuse it.
    // Otherwise a caller could skip the verification by skipping the download.
    EXPECT_THROW(updates.install({{"rid", record["rid"]}}), UpdateError);
    updates.install({{"rid", verified}});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(test::readFile(launched[0].first) == kit->debianPackage());
}

// The release tool's manifest is one the service takes: made, signed and served as a release would be.
TEST_F(UpdateServiceTest, TheReleaseToolsManifestInstallsThroughTheService) {
    kit->put("0.3.0/velmor_0.3.0_amd64.deb", kit->debianPackage());
    kit->put("0.3.0/velmor_0.3.0_x64-setup.exe", "MZ" + std::string("\xEF\xBE\xAD\xDENullsoftInst"));
    // Runs the real tool with the kit's secret key, so signing, addresses and layout come from it
    // and not from the helpers above. The paths name the files just served under 0.3.0, which is
    // also the end of the base address.
    test::runCommand(
        std::string(VELMOR_SOURCE_DIR "/tools/release/make-release --version 0.3.0") + " --key '" +
        kit->secretKey().string() + "' --base-url " + kit->url("0.3.0") + " --notes 'Rain at last'" +
        " --package linux-x86_64=" + (kit->root() / "0.3.0/velmor_0.3.0_amd64.deb").string() +
        " --package windows-x86_64=" + (kit->root() / "0.3.0/velmor_0.3.0_x64-setup.exe").string() +
        " --out " + (kit->root() / "latest.json").string());
    auto& updates = service({kit->url("latest.json")});
    const Json record = updates.check(Json::object());
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["version"], "0.3.0");
    EXPECT_EQ(record["body"], "Rain at last");
    EXPECT_TRUE(record["rawJson"]["platforms"].contains("windows-x86_64"));
    // install() runs a check of its own, so it uses a fresh record and not the handle fetched
    // above.
    EXPECT_EQ(install(updates), std::nullopt);
    ASSERT_EQ(launched.size(), 1u);
    // Both systems are in the manifest; the .deb name shows that the entry for the running one was
    // chosen.
    EXPECT_EQ(launched[0].first.filename(), "velmor-0.3.0-installer.deb");
}

// Through the bridge: the events reach the callback the request named, in order, before the end; a
// failure is answered with the service's own text.
TEST_F(UpdateServiceTest, OverTheBridgeEventsReachTheRequestsCallbackAndFailuresKeepTheirText) {
    kit->put("good.deb", kit->debianPackage());
    auto& updates = service(offer("good.deb", kit->sign("good.deb")));
    // The test drives both sides by hand: pool holds the background work and frontEnd the
    // deliveries, and nothing runs until send() lets it.
    test::ManualScheduler pool;
    UiThreadQueue uiThread;
    test::QueueFrontEnd frontEnd;
    BridgeHost bridge(pool, uiThread);
    bridge.attach(frontEnd);
    std::vector<std::pair<bridge::ListenerId, Json>> delivered;
    bridge.setEventReceiver(
        [&](bridge::ListenerId id, const Json& event) { delivered.emplace_back(id, event); });
    updates.registerWith(bridge);
    const auto send = [&](std::string operation, Json args) {
        // Shared with the callback, so the slot stays valid even if a reply comes late or not at
        // all. An empty optional then means that no reply has arrived.
        auto reply = std::make_shared<std::optional<bridge::Reply>>();
        bridge.request({"main", std::move(operation), std::move(args)},
                       [reply](bridge::Reply r) { *reply = r; });
        // The pool goes first because its work produces the reply and the events that the front
        // end then delivers.
        pool.runReady();
        frontEnd.runPending();
        return reply;
    };

    const auto checked = send("updater.check", Json::object());
    ASSERT_TRUE(*checked && (*checked)->ok());
    const auto unknown = send("updater.downloadAndInstall", {{"rid", 999}, {"onEvent", 7}});
    ASSERT_TRUE(*unknown);
    // The text arrives as the service wrote it, with the unknown handle filled in and nothing
    // added by the bridge.
    EXPECT_EQ((*unknown)->error, "No update record has handle 999");

    const auto installed =
        send("updater.downloadAndInstall", {{"rid", (*checked)->value["rid"]}, {"onEvent", 7}});
    EXPECT_FALSE(*installed) << "a successful installation is never answered";
    EXPECT_EQ(installerStarts, 1);
    ASSERT_GE(delivered.size(), 3u);
    EXPECT_EQ(delivered.front().second["payload"]["event"], "Started");
    EXPECT_EQ(delivered.back().second["payload"]["event"], "Finished");
    // The 7 is the onEvent value of the request, which is how the front end finds the callback an
    // event belongs to.
    for (const auto& [id, event] : delivered) EXPECT_EQ(id, 7);
}

}  // namespace
}  // namespace velmor::host
