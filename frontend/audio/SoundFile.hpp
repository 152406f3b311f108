#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace velmor {

// The one format the engine mixes in: 44.1 kHz, 16-bit, two channels interleaved.
inline constexpr int SAMPLE_RATE = 44100;
inline constexpr int CHANNELS_PER_FRAME = 2;

// A WAV or MP3 file decoded whole into the mixing format. Throws AudioError when it cannot be read or
// holds no sound.
std::vector<std::int16_t> decodeSoundFile(const std::filesystem::path& path);

// An MP3 file decoded piece by piece into the mixing format, for music too long to keep decoded.
class MusicStream {
public:
    // Throws AudioError when the file cannot be opened or holds no sound.
    explicit MusicStream(const std::filesystem::path& path);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Fills `samples` from where the last read ended; fewer (down to none) only at the end of the file.
    std::size_t read(std::int16_t* samples, std::size_t count);
    // How many samples the whole file gives, when it says so (an MP3 may say only after a scan).
    std::optional<std::size_t> length() const;
    void rewind();

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace velmor
