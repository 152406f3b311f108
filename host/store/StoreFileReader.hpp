#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "bridge/Message.hpp"

namespace velmor::host {

// A save record is a few hundred bytes; anything near this is not one.
constexpr std::uintmax_t MAX_STORE_FILE_BYTES = 16 * 1024 * 1024;

// What a store found at its path when it was opened.
struct StoreFileRead {
    enum class Kind {
        Missing,     // nothing there: the first write creates it
        Read,        // one JSON object, in `members`
        Damaged,     // not a save file (not JSON, not an object, too deep, too large, not a regular file)
        Unreadable,  // there, but the system refused to let it be read: not known to be damaged
    };
    Kind kind = Kind::Missing;
    bridge::Json members = bridge::Json::object();
    std::string problem;  // for Damaged and Unreadable: what was found, for the diagnostic log
};

// Reads only a regular file, and only when it holds at most MAX_STORE_FILE_BYTES, so a pipe, a device or
// a huge file at the path can neither stall the store nor fill the memory. Never throws.
StoreFileRead readStoreFile(const std::filesystem::path& path);

}  // namespace velmor::host
