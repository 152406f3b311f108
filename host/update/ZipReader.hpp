#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::host {

// Reads a zip archive held in memory: stored and deflated files, each checked against its size and checksum.
// Throws std::runtime_error when the bytes are no readable archive.
class ZipReader {
public:
    using Accept = std::function<bool(std::string_view contents)>;

    // The contents of the first file that `accept` takes, or nothing. Files larger than `sizeLimit`
    // (as stored or once unpacked) are skipped unread, and so are files that cannot be read (encrypted,
    // zip64, another compression) or that are damaged.
    static std::optional<std::string> findFile(std::string_view archive, std::size_t sizeLimit,
                                               const Accept& accept);
};

}  // namespace velmor::host
