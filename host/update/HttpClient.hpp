#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmor::host {

// A network failure (no connection, a time-out, a bad certificate); the text is the network layer's.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpRequest {
    std::string url;
    std::map<std::string, std::string> headers;
    std::string proxy;  // empty: the system's
    std::chrono::milliseconds connectTimeout{0};
    // The whole exchange; zero for none (long downloads rely on the stall limit instead).
    std::chrono::milliseconds totalTimeout{0};
    // A transfer that receives nothing for this long is abandoned.
    std::chrono::milliseconds stallTimeout{0};
    // Certificate authorities to trust in place of the system's; only tests set it.
    std::optional<std::filesystem::path> trustedCertificates;
    // When set and true, the transfer stops soon with a network failure.
    const std::atomic<bool>* cancel = nullptr;
};

// Receives a response as it arrives. Returning false stops the transfer without a network failure.
class HttpResponseSink {
public:
    virtual ~HttpResponseSink() = default;
    // Once, before any body byte (or after the transfer when the body is empty).
    virtual bool begin(long status, std::optional<std::uint64_t> contentLength) = 0;
    virtual bool chunk(std::string_view bytes) = 0;
};

// GET over HTTPS only, redirects included. Implemented over libcurl; tests may stand in for it.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Throws HttpError for a network failure; a stop asked for by the sink is none.
    virtual void get(const HttpRequest& request, HttpResponseSink& sink) = 0;
};

// The client the program's updates use: on Windows libcurl in the process; elsewhere the fetch helper
// installed with the program, so that the network and TLS libraries never load into the game.
std::unique_ptr<HttpClient> systemHttpClient();

}  // namespace velmor::host
