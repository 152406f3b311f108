#pragma once

#include <string>

#include "bridge/Message.hpp"

namespace velmor::host {

// The save file's text for `contents`: two-space indented JSON without a final line break, object
// members in ascending byte order of their keys, integral numbers without a fraction and every other
// number in the shortest form that reads back to the same double. Never fails: text that is not valid
// UTF-8 is written with replacement characters and non-finite numbers as null.
std::string formatStoreFile(const bridge::Json& contents);

}  // namespace velmor::host
