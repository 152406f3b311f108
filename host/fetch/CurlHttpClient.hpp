#pragma once

#include "host/update/HttpClient.hpp"

namespace velmor::host {

// HTTPS through libcurl: the system's certificate store unless the request names others, redirects
// followed only to HTTPS, and the request's time-outs.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    void get(const HttpRequest& request, HttpResponseSink& sink) override;
};

}  // namespace velmor::host
