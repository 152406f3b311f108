/*
 * Finds a PNG's size and whether it has transparency by walking its chunks, without decompressing
 * pixels. After the signature, each turn reads a chunk's length and type, takes what it needs and
 * moves on, stopping at the image data or the end chunk. A short read on the way gives an empty
 * result, but damage after that point goes unnoticed.
 */
#include "PngInfo.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace velmor::test {
namespace {

// Bytes are widened to unsigned before shifting, so a high first byte cannot reach a sign bit.
// Bytes 0, 0, 1, 251 give 256 + 251 = 507.
std::uint32_t bigEndian(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

}  // namespace

std::optional<PngInfo> readPngInfo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in.read(reinterpret_cast<char*>(signature.data()), signature.size()) ||
        std::memcmp(signature.data(), SIGNATURE, sizeof SIGNATURE) != 0)
        return std::nullopt;

    PngInfo info;
    bool haveHeader = false;
    // Chunks: length, type, data, CRC. The header comes first; a palette's transparency comes before IDAT.
    for (;;) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::uint32_t length = bigEndian(head.data());
        const std::string type(reinterpret_cast<const char*>(head.data()) + 4, 4);
        if (type == "IHDR") {
            std::array<unsigned char, 13> header{};
            if (length != header.size() || !in.read(reinterpret_cast<char*>(header.data()), header.size()))
                return std::nullopt;
            info.width = static_cast<int>(bigEndian(header.data()));
            info.height = static_cast<int>(bigEndian(header.data() + 4));
            const int colourType = header[9];
            // Types 4 and 6 are grey and colour with an alpha channel; other types can gain
            // transparency from a tRNS chunk below.
            info.transparency = colourType == 4 || colourType == 6;
            haveHeader = true;
            in.seekg(4, std::ios::cur);
            continue;
        }
        if (!haveHeader) return std::nullopt;
        if (type == "tRNS") info.transparency = true;
        if (type == "IDAT" || type == "IEND") return info;
        // Skips the data and the 4-byte CRC. Seeking beyond the end is harmless here, as the next
        // read fails and ends the loop.
        in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
    }
}

}  // namespace velmor::test
