/*
 * Reads typed values out of a request's JSON arguments. The typed readers check the type before
 * converting, so a wrong one gives a message that names the key instead of an exception from the
 * JSON library.
 */
#include "host/bridge/Arguments.hpp"

#include <stdexcept>

namespace velmor::host::arguments {

namespace {
[[noreturn]] void fail(std::string_view key, std::string_view expected) {
    throw std::invalid_argument("argument \"" + std::string(key) + "\" must be " + std::string(expected));
}
}  // namespace

// The reference points into args and lives no longer than it does. A key holding null is found
// here and fails only in the typed readers.
const bridge::Json& require(const bridge::Json& args, std::string_view key) {
    if (!args.is_object()) throw std::invalid_argument("arguments must be an object");
    const auto it = args.find(key);
    if (it == args.end()) throw std::invalid_argument("argument \"" + std::string(key) + "\" is missing");
    return *it;
}

std::string requireString(const bridge::Json& args, std::string_view key) {
    const auto& value = require(args, key);
    if (!value.is_string()) fail(key, "a string");
    return value.get<std::string>();
}

// A number held as floating point, such as 5.5, is refused rather than cut to 5.
std::int64_t requireInteger(const bridge::Json& args, std::string_view key) {
    const auto& value = require(args, key);
    if (!value.is_number_integer()) fail(key, "an integer");
    return value.get<std::int64_t>();
}

bool requireBool(const bridge::Json& args, std::string_view key) {
    const auto& value = require(args, key);
    if (!value.is_boolean()) fail(key, "a boolean");
    return value.get<bool>();
}

// Integers pass too and are converted: 5 reads as 5.0.
double requireNumber(const bridge::Json& args, std::string_view key) {
    const auto& value = require(args, key);
    if (!value.is_number()) fail(key, "a number");
    return value.get<double>();
}

// Only an absent or null value gives the fallback; a value of another type is an error.
std::string optionalString(const bridge::Json& args, std::string_view key, std::string fallback) {
    if (!args.is_object()) throw std::invalid_argument("arguments must be an object");
    const auto it = args.find(key);
    if (it == args.end() || it->is_null()) return fallback;
    if (!it->is_string()) fail(key, "a string");
    return it->get<std::string>();
}

}  // namespace velmor::host::arguments
