#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/update/SemanticVersion.hpp"

namespace velmor::host {

// A manifest that is valid JSON but not a release manifest; the text says what is wrong.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One download: its address and the Base64 of its minisign signature file.
struct ReleaseDownload {
    std::string url;
    std::string signature;
};

// The release manifest a release server answers with.
struct ReleaseManifest {
    std::string versionText;
    SemanticVersion version;
    std::optional<std::string> notes;
    std::optional<std::string> pubDate;
    nlohmann::json raw;

    // Throws std::invalid_argument when `body` is not JSON at all, ManifestError when it is JSON but
    // not a valid manifest.
    static ReleaseManifest parse(std::string_view body);

    // The download for `platformKey` ("linux-x86_64"), or the top-level one of a manifest without
    // platforms. Throws ManifestError when the manifest has platforms but none for this key.
    ReleaseDownload downloadFor(std::string_view platformKey) const;
};

// True for an RFC 3339 date and time such as "2026-03-01T12:00:00Z" or "2026-03-01T12:00:00.5+01:00".
bool isRfc3339DateTime(std::string_view text);

}  // namespace velmor::host
