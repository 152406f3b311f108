/*
 * Computes a sine tone as 16-bit mono samples and writes it either as a WAV file, with the header
 * put together byte by byte, or as an MP3 encoded by LAME. Both writers throw when the file cannot
 * be opened, and the MP3 writer also when LAME reports an error.
 */
#include "tests/audio/ToneFile.hpp"

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace velmor::test {

namespace {

constexpr int RATE = 44100;

std::vector<std::int16_t> tone(double seconds, double frequency) {
    // Half a second gives 22050 samples. A fraction of a sample is dropped.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / RATE;
        samples[i] = static_cast<std::int16_t>(16000.0 * std::sin(phase));
    }
    return samples;
}

// Writes the lowest byte first, whatever the byte order of the machine: 44100, or 0xAC44, in four
// bytes becomes 44 AC 00 00.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::ofstream openForWriting(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return out;
}

}  // namespace

void writeToneWav(const std::filesystem::path& path, double seconds, double frequency) {
    const auto samples = tone(seconds, frequency);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out = openForWriting(path);
    out << "RIFF";
    // This size covers everything after itself: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header and then the samples. A tone of 0.1 s has 8820 data bytes, so 8856
    // is written.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);  // format chunk size
    writeLittleEndian(out, 1, 2);   // PCM
    writeLittleEndian(out, 1, 2);   // mono
    writeLittleEndian(out, RATE, 4);
    writeLittleEndian(out, RATE * 2, 4);  // bytes per second
    writeLittleEndian(out, 2, 2);         // bytes per frame
    writeLittleEndian(out, 16, 2);        // bits per sample
    out << "data";
    writeLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : samples) writeLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
}

void writeToneMp3(const std::filesystem::path& path, double seconds, double frequency) {
    auto samples = tone(seconds, frequency);
    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), &lame_close);
    lame_set_in_samplerate(lame.get(), RATE);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 64);
    // The settings above take effect here, so this call has to come after them and before any
    // encoding.
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("LAME refused its settings");

    // LAME's worst case is 1.25 times the samples plus 7200 bytes: 22050 samples need 34762.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200);
    int size = lame_encode_buffer(lame.get(), samples.data(), samples.data(),
                                  static_cast<int>(samples.size()), mp3.data(), static_cast<int>(mp3.size()));
    if (size < 0) throw std::runtime_error("LAME could not encode");
    // The encoder holds back its last samples until it is flushed. They go behind the bytes
    // already written, and without them the end of the tone would be missing.
    const int tail = lame_encode_flush(lame.get(), mp3.data() + size, static_cast<int>(mp3.size()) - size);
    if (tail < 0) throw std::runtime_error("LAME could not finish");
    size += tail;

    std::ofstream out = openForWriting(path);
    out.write(reinterpret_cast<const char*>(mp3.data()), size);
}

}  // namespace velmor::test
