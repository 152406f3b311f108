/*
 * Builds the default update settings from the endpoint list and public key that are compiled into
 * the program.
 */
#include "host/update/UpdateSettings.hpp"

#include <string_view>

#include "BuiltInUpdateSettings.hpp"

namespace velmor::host {

namespace {
// Set by the build: the endpoints separated by spaces, and the key.
constexpr std::string_view BUILT_IN_ENDPOINTS = VELMOR_UPDATE_ENDPOINTS;
constexpr std::string_view BUILT_IN_PUBLIC_KEY = VELMOR_UPDATE_PUBKEY;
}  // namespace

UpdateSettings UpdateSettings::builtIn() {
    UpdateSettings settings;
    for (std::string_view rest = BUILT_IN_ENDPOINTS; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        // Without a further space `end` is npos and substr() takes the whole rest. Doubled,
        // leading or trailing spaces give empty pieces, which are skipped.
        if (const auto endpoint = rest.substr(0, end); !endpoint.empty())
            settings.endpoints.emplace_back(endpoint);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    settings.publicKey = BUILT_IN_PUBLIC_KEY;
    return settings;
}

}  // namespace velmor::host
