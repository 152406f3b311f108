#pragma once

#include <filesystem>
#include <vector>

namespace velmor::test {

// A whole MP3 file decoded to planar float samples, with the encoder's padding removed as the game's
// decoder removes it (the LAME gapless tag).
struct DecodedSound {
    long sampleRate = 0;
    std::vector<std::vector<float>> channels;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / static_cast<double>(sampleRate); }
};

// Throws std::runtime_error when the file cannot be opened or decoded.
DecodedSound decodeMp3(const std::filesystem::path& path);

}  // namespace velmor::test
