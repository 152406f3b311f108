#include "host/update/UpdateSettings.hpp"

#include <string_view>

#include "BuiltInUpdateSettings.hpp"

namespace velmor::host {

namespace {
// Set by the build: the endpoints separated by spaces, and the key.
constexpr std::string_view kBuiltInEndpoints = VELMOR_UPDATE_ENDPOINTS;
constexpr std::string_view kBuiltInPublicKey = VELMOR_UPDATE_PUBKEY;
}  // namespace

UpdateSettings UpdateSettings::builtIn() {
    UpdateSettings settings;
    for (std::string_view rest = kBuiltInEndpoints; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (const auto endpoint = rest.substr(0, end); !endpoint.empty())
            settings.endpoints.emplace_back(endpoint);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    settings.publicKey = kBuiltInPublicKey;
    return settings;
}

}  // namespace velmor::host
