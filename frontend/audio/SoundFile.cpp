/*
 * Turns sound files into samples in the engine's one mixing format, either whole or as a stream.
 * decodeSoundFile() looks at the header: a WAV goes through SDL's loader and converter in one go,
 * anything else is opened as a MusicStream and read until it runs dry. read() and rewind() share
 * the decoder's position, so what a read gives depends on the calls before it.
 */
#include "frontend/audio/SoundFile.hpp"

#include <SDL2/SDL.h>
#include <mpg123.h>

#include <cstring>
#include <fstream>
#include <string>

#include "frontend/audio/AudioEngine.hpp"

namespace velmor {

namespace {

std::string fileName(const std::filesystem::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

bool isWav(const std::filesystem::path& path) {
    // Starts as zeros, so a file that is missing or shorter than 12 bytes fails the comparison and
    // goes on to the MP3 decoder, whose open reports the error.
    char header[12] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof header);
    return std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
}

std::vector<std::int16_t> decodeWav(const std::filesystem::path& path) {
    SDL_AudioSpec layout{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(fileName(path).c_str(), &layout, &data, &length) == nullptr)
        throw AudioError("cannot load sound " + fileName(path) + ": " + SDL_GetError());
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, layout.format, layout.channels, layout.freq, AUDIO_S16SYS,
                          CHANNELS_PER_FRAME, SAMPLE_RATE) < 0) {
        SDL_FreeWAV(data);
        throw AudioError("cannot convert sound " + fileName(path) + ": " + SDL_GetError());
    }
    // SDL converts in place, so the buffer must have room for the result as well as the input. An
    // 8-bit mono file at 44.1 kHz, for example, grows fourfold: two bytes a sample and two
    // channels.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(bytes.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0)
        throw AudioError("cannot convert sound " + fileName(path) + ": " + SDL_GetError());
    std::vector<std::int16_t> samples(static_cast<std::size_t>(convert.len_cvt) / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

}  // namespace

// mpg123 asked for the mixing format only: it resamples and doubles mono channels itself.
struct MusicStream::Decoder {
    explicit Decoder(const std::filesystem::path& path) {
        int error = MPG123_OK;
        handle = mpg123_new(nullptr, &error);
        if (handle == nullptr)
            throw AudioError(std::string("cannot start the MP3 decoder: ") + mpg123_plain_strerror(error));
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
        // Clears the formats mpg123 accepts by default; without this the next call would merely
        // add to them and other rates could come through.
        mpg123_format_none(handle);
        mpg123_format(handle, SAMPLE_RATE, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_open(handle, fileName(path).c_str()) != MPG123_OK ||
            mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
            const std::string why = mpg123_strerror(handle);
            // A constructor that throws gets no destructor call, so the handle is freed here,
            // after its error text was copied.
            mpg123_delete(handle);
            throw AudioError("cannot load sound " + fileName(path) + ": " + why);
        }
    }
    ~Decoder() {
        mpg123_close(handle);
        mpg123_delete(handle);
    }

    mpg123_handle* handle = nullptr;
};

MusicStream::MusicStream(const std::filesystem::path& path) : decoder_(std::make_unique<Decoder>(path)) {}

MusicStream::~MusicStream() = default;

std::size_t MusicStream::read(std::int16_t* samples, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        std::size_t done = 0;
        const int result =
            mpg123_read(decoder_->handle, samples + filled, (count - filled) * sizeof(std::int16_t), &done);
        filled += done / sizeof(std::int16_t);
        // A format notice may come without samples and is not the end. A read that succeeds with
        // nothing does stop the loop, which would otherwise repeat forever; what was decoded so
        // far still counts.
        if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && done > 0)) continue;
        if (result != MPG123_OK || done == 0) break;
    }
    return filled;
}

std::optional<std::size_t> MusicStream::length() const {
    const off_t frames = mpg123_length(decoder_->handle);
    // An unknown length comes back negative, and 0 is treated the same. mpg123 counts frames: one
    // second is 44100 frames, so 88200 samples.
    if (frames <= 0) return std::nullopt;
    return static_cast<std::size_t>(frames) * CHANNELS_PER_FRAME;
}

void MusicStream::rewind() {
    mpg123_seek(decoder_->handle, 0, SEEK_SET);
}

std::vector<std::int16_t> decodeSoundFile(const std::filesystem::path& path) {
    if (isWav(path)) return decodeWav(path);
    MusicStream stream(path);
    std::vector<std::int16_t> samples;
    // Grown piece by piece only when the file does not tell its length.
    if (const auto length = stream.length()) samples.reserve(*length);
    std::vector<std::int16_t> piece(64 * 1024);
    // A full piece means there may be more, a short one ends the loop. With 150000 samples the
    // reads give 65536, 65536 and 18928.
    for (std::size_t got = piece.size(); got == piece.size();) {
        got = stream.read(piece.data(), piece.size());
        samples.insert(samples.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (samples.empty()) throw AudioError("cannot load sound " + fileName(path) + ": no sound in it");
    samples.shrink_to_fit();
    return samples;
}

}  // namespace velmor
