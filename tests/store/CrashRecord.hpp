#pragma once

#include <cstdint>
#include <string>

namespace velmor::test {

// The record the crash child saves again and again: large enough that a write takes a while, and
// checkable as a whole from its counter.
inline std::string crashPayload(std::int64_t counter) {
    std::string payload;
    const std::string piece = std::to_string(counter) + ":";
    while (payload.size() < 64 * 1024) payload += piece;
    return payload;
}

}  // namespace velmor::test
