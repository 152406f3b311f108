#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::host {

// Reads a zip archive held in memory. Throws std::runtime_error when it is not a readable archive.
class ZipReader {
public:
    using Accept = std::function<bool(std::string_view contents)>;

    // The contents of the first file that `accept` takes, or nothing. Files larger than `sizeLimit`
    // (as stored or once unpacked) are skipped unread.
    static std::optional<std::string> findFile(std::string_view archive, std::size_t sizeLimit,
                                               const Accept& accept);
};

}  // namespace velmor::host
