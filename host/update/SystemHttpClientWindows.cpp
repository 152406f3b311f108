#include "host/fetch/CurlHttpClient.hpp"

namespace velmor::host {

// Windows keeps libcurl in the process: its TLS is the system's own (Schannel), already loaded.
std::unique_ptr<HttpClient> systemHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace velmor::host
