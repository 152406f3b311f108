#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bridge/Message.hpp"

namespace velmor::host {

// How deeply containers may nest in a store, the top-level object counting as the first level. The
// records kept in a store are a few levels deep; a limit keeps every walk over the contents short.
constexpr int MAX_STORE_NESTING = 64;

// The save file's text for `contents`: two-space indented JSON without a final line break, object
// members in ascending byte order of their keys, integral numbers without a fraction and every other
// number in the shortest form that reads back to the same double. Never fails: text that is not valid
// UTF-8 is written with replacement characters and non-finite numbers as null.
std::string formatStoreFile(const bridge::Json& contents);

// The members of a save file's text, or nothing when it is not one JSON object or nests containers
// deeper than MAX_STORE_NESTING. A number beyond a double's range reads as null, as it would be written.
// Reading does not recurse, whatever the text holds.
std::optional<bridge::Json> parseStoreFile(std::string_view text);

// Whether `value` has containers nested more than `levels` deep (a scalar has none, `[]` has one).
// Looks no deeper than `levels` + 1, so it is safe on any value.
bool nestsDeeperThan(const bridge::Json& value, int levels);

}  // namespace velmor::host
