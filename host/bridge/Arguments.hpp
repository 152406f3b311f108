#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/Message.hpp"

// Reading request arguments. A missing or mistyped argument throws std::invalid_argument with a text
// that the bridge hands back to the front end.
namespace velmor::host::arguments {

const bridge::Json& require(const bridge::Json& args, std::string_view key);
std::string requireString(const bridge::Json& args, std::string_view key);
std::int64_t requireInteger(const bridge::Json& args, std::string_view key);
bool requireBool(const bridge::Json& args, std::string_view key);
double requireNumber(const bridge::Json& args, std::string_view key);
// The string under `key`, or `fallback` when the key is absent or null.
std::string optionalString(const bridge::Json& args, std::string_view key, std::string fallback);

}  // namespace velmor::host::arguments
