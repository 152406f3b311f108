#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmor::host {

using namespace std::chrono_literals;

// How the update service reaches releases and which key it trusts. The program uses the built-in
// settings; tests make their own.
struct UpdateSettings {
    // Release manifest addresses, tried in order; none means no update is ever looked for.
    std::vector<std::string> endpoints;
    // The Base64 of the text of the release key's minisign public-key file.
    std::string publicKey;
    std::chrono::milliseconds connectTimeout = 15s;
    std::chrono::milliseconds manifestTimeout = 30s;  // the whole manifest request
    std::chrono::milliseconds stallTimeout = 30s;     // a download that receives nothing this long
    // Certificate authorities to trust in place of the system's store: a test seam, never set by the
    // program.
    std::optional<std::filesystem::path> trustedCertificates;

    // Fixed when the program is built (VELMOR_UPDATE_ENDPOINTS, VELMOR_UPDATE_PUBKEY).
    static UpdateSettings builtIn();
};

}  // namespace velmor::host
