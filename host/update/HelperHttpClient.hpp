#pragma once

#include <filesystem>
#include <string>

#include "host/update/HttpClient.hpp"

namespace velmor::host {

// Each transfer in a fetch helper process of its own (host/update/FetchProtocol.hpp). A cancel or a sink
// that stops the transfer ends the helper at once. Throws HttpError when the helper cannot start, or
// ends without answering.
class HelperHttpClient final : public HttpClient {
public:
    explicit HelperHttpClient(std::filesystem::path helper) : helper_(std::move(helper)) {}
    void get(const HttpRequest& request, HttpResponseSink& sink) override;

private:
    std::filesystem::path helper_;
};

// The helper `name` beside the program (a build tree), else the installed one, `installedHelper` relative to
// the program's folder, whether or not it is there: a missing helper fails each transfer with that path.
std::filesystem::path findFetchHelper(const std::filesystem::path& programFolder, const std::string& name,
                                      const std::filesystem::path& installedHelper);

}  // namespace velmor::host
