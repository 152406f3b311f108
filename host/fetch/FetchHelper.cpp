// velmor-fetch: one HTTPS transfer for the program, which keeps the network and TLS libraries out of
// its own long-running process. It reads the request from its standard input and writes the answer's
// records to its standard output (host/update/FetchProtocol.hpp).
#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "host/fetch/CurlHttpClient.hpp"
#include "host/update/FetchProtocol.hpp"

namespace {

using namespace velmor::host;

// Throws when the program stopped listening.
void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("the program stopped reading");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

class RecordWriter final : public HttpResponseSink {
public:
    bool begin(long status, std::optional<std::uint64_t> contentLength) override {
        writeAll(fetch::encodeBegin({status, contentLength}));
        return true;
    }
    bool chunk(std::string_view bytes) override {
        writeAll(fetch::encodeRecord(fetch::Tag::Chunk, bytes));
        return true;
    }
};

}  // namespace

int main() {
    try {
        const std::string text(std::istreambuf_iterator<char>(std::cin), {});
        const HttpRequest request = fetch::decodeRequest(text);
        RecordWriter writer;
        try {
            CurlHttpClient().get(request, writer);
        } catch (const HttpError& error) {
            writeAll(fetch::encodeRecord(fetch::Tag::Failure, error.what()));
        }
        curl_global_cleanup();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmor-fetch: %s\n", error.what());
        return 2;
    }
}
