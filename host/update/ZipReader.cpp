/*
 * Pulls one file out of a zip archive held in memory. The search lists the central directory,
 * found from the back of the archive, then follows each candidate's local header to its packed
 * bytes and checks size and CRC before the caller's predicate sees the contents. A damaged
 * directory throws and ends the search, while a damaged entry yields nothing and the search goes
 * on. Entry names and packed data are views into the caller's bytes, which must stay alive
 * meanwhile; the returned contents are a separate string.
 */
#include "host/update/ZipReader.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "host/update/LittleEndian.hpp"

namespace velmor::host {

namespace {

// The parts of the zip format (PKWARE APPNOTE) that an archive of installers uses: stored and deflated
// files, without encryption or zip64.
constexpr std::uint32_t END_SIGNATURE = 0x06054b50;
constexpr std::uint32_t CENTRAL_SIGNATURE = 0x02014b50;
constexpr std::uint32_t LOCAL_SIGNATURE = 0x04034b50;
constexpr std::size_t END_SIZE = 22;
constexpr std::size_t CENTRAL_SIZE = 46;
constexpr std::size_t LOCAL_SIZE = 30;
constexpr std::size_t MAX_COMMENT = 0xFFFF;
constexpr std::uint16_t STORED = 0;
constexpr std::uint16_t DEFLATED = 8;
constexpr std::uint16_t ENCRYPTED = 1;
constexpr std::uint32_t ZIP64_MARK = 0xFFFFFFFF;

[[noreturn]] void unreadable(const char* why) {
    throw std::runtime_error(std::string("the update archive cannot be read: ") + why);
}

// Fields at `at`; the caller has checked that they lie inside `bytes`.
std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return readLittleEndian<std::uint16_t>(bytes.substr(at));
}
std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return readLittleEndian<std::uint32_t>(bytes.substr(at));
}

struct Entry {
    std::string_view name;
    std::uint16_t flags;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t packedSize;
    std::uint32_t size;
    std::uint32_t localOffset;
};

// The end record, searched backwards from the end past a comment of any length.
std::size_t findEnd(std::string_view bytes) {
    if (bytes.size() < END_SIZE) unreadable("it is too short for a zip archive");
    // The inner minimum keeps the subtraction from passing zero: for 100 bytes, 78 is taken from
    // 78 and the search may go down to 0.
    const std::size_t lowest = bytes.size() - END_SIZE - std::min(bytes.size() - END_SIZE, MAX_COMMENT);
    // The decrement sits in the test, so the first offset tried is size - 22, the last is
    // `lowest`, and the unsigned counter is not used after it wraps at 0.
    for (std::size_t at = bytes.size() - END_SIZE + 1; at-- > lowest;) {
        // The comment length must lead exactly to the archive's end, which rules out most chance
        // signatures inside a comment.
        if (u32(bytes, at) == END_SIGNATURE && at + END_SIZE + u16(bytes, at + 20) == bytes.size()) return at;
    }
    unreadable("it has no end of central directory");
}

std::vector<Entry> centralDirectory(std::string_view bytes) {
    const std::size_t end = findEnd(bytes);
    const std::uint16_t count = u16(bytes, end + 10);
    const std::uint32_t size = u32(bytes, end + 12);
    const std::uint32_t offset = u32(bytes, end + 16);
    if (u16(bytes, end + 4) != 0 || u16(bytes, end + 6) != 0 || u16(bytes, end + 8) != count)
        unreadable("it spans several disks");
    // The sum is made in size_t, so where that has 64 bits two large 32-bit fields cannot wrap to
    // a small value.
    if (std::size_t{offset} + size > end) unreadable("its central directory lies outside the archive");
    std::vector<Entry> entries;
    entries.reserve(count);
    std::size_t at = offset;
    for (std::uint16_t index = 0; index < count; ++index) {
        // The 46 fixed bytes must fit before any field of the record is read.
        if (at + CENTRAL_SIZE > std::size_t{offset} + size || u32(bytes, at) != CENTRAL_SIGNATURE)
            unreadable("its central directory is damaged");
        const std::size_t nameLength = u16(bytes, at + 28);
        // Name, extra field and comment follow the fixed part: with a name of 9 bytes and nothing
        // else, the next record starts 55 bytes on.
        const std::size_t next = at + CENTRAL_SIZE + nameLength + u16(bytes, at + 30) + u16(bytes, at + 32);
        if (next > std::size_t{offset} + size) unreadable("its central directory is damaged");
        entries.push_back({bytes.substr(at + CENTRAL_SIZE, nameLength), u16(bytes, at + 8),
                           u16(bytes, at + 10), u32(bytes, at + 16), u32(bytes, at + 20), u32(bytes, at + 24),
                           u32(bytes, at + 42)});
        at = next;
    }
    return entries;
}

// The packed bytes that the entry's local header leads to, or nothing when they lie outside the archive.
std::optional<std::string_view> packedData(std::string_view bytes, const Entry& entry) {
    const std::size_t local = entry.localOffset;
    if (local + LOCAL_SIZE > bytes.size() || u32(bytes, local) != LOCAL_SIGNATURE) return std::nullopt;
    // The local header's own lengths count here, because its extra field may differ from the one
    // in the central directory. The packed size comes from the directory, since a local header may
    // leave it zero.
    const std::size_t start = local + LOCAL_SIZE + u16(bytes, local + 26) + u16(bytes, local + 28);
    if (start + entry.packedSize > bytes.size()) return std::nullopt;
    return bytes.substr(start, entry.packedSize);
}

std::optional<std::string> inflated(std::string_view packed, std::uint32_t size) {
    // Allocates the announced size at once; findFile has already held it to the limit.
    std::string contents(size, '\0');
    z_stream stream{};
    // Negative window bits select raw deflate, as zip entries carry no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(contents.data());
    stream.avail_out = size;
    // All input and output space is given in one call, so data that would unpack to more than
    // `size` does not reach Z_STREAM_END.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return contents;
}

// The whole file, or nothing when it does not unpack to exactly its announced size and checksum.
std::optional<std::string> unpack(std::string_view bytes, const Entry& entry) {
    const auto packed = packedData(bytes, entry);
    if (!packed) return std::nullopt;
    std::optional<std::string> contents;
    // Stored bytes are the contents themselves, so both sizes must agree. Another method leaves
    // `contents` empty.
    if (entry.method == STORED && entry.packedSize == entry.size) contents = std::string(*packed);
    if (entry.method == DEFLATED) contents = inflated(*packed, entry.size);
    if (!contents) return std::nullopt;
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(contents->data()), static_cast<uInt>(contents->size()));
    if (crc != entry.crc) return std::nullopt;
    return contents;
}

}  // namespace

std::optional<std::string> ZipReader::findFile(std::string_view bytes, std::size_t sizeLimit,
                                               const Accept& accept) {
    for (const Entry& entry : centralDirectory(bytes)) {
        const bool readable = (entry.flags & ENCRYPTED) == 0 && entry.size != ZIP64_MARK &&
                              entry.packedSize != ZIP64_MARK && !entry.name.ends_with('/');
        if (!readable || entry.size > sizeLimit || entry.packedSize > sizeLimit) continue;
        auto contents = unpack(bytes, entry);
        // Entries are tried in directory order, and a refusal by `accept` only moves on to the
        // next.
        if (contents && accept(*contents)) return contents;
    }
    return std::nullopt;
}

}  // namespace velmor::host
