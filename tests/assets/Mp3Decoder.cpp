/*
 * Decodes an MP3 through libmpg123 into one float vector per channel. The accepted output formats
 * are set before the file is opened, the actual format is read once, and blocks of interleaved
 * samples are then dealt out to the channels until the stream ends. Failures throw, and the owning
 * pointer releases the handle on every way out.
 */
#include "Mp3Decoder.hpp"

#include <mpg123.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace velmor::test {
namespace {

struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

void check(int result, mpg123_handle* handle, const std::filesystem::path& path) {
    if (result != MPG123_OK)
        throw std::runtime_error(path.string() + ": " + (handle ? mpg123_strerror(handle) : "mpg123 failed"));
}

}  // namespace

DecodedSound decodeMp3(const std::filesystem::path& path) {
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &error));
    if (!handle) throw std::runtime_error("mpg123_new failed");
    mpg123_handle* h = handle.get();
    check(mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0), h, path);
    // Must precede the calls below: it clears the accepted formats, so that just float output at
    // the listed rates remains.
    check(mpg123_format_none(h), h, path);
    for (long rate : {22050L, 44100L, 48000L})
        check(mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32), h, path);
    check(mpg123_open(h, path.c_str()), h, path);

    long rate = 0;
    int channelCount = 0, encoding = 0;
    check(mpg123_getformat(h, &rate, &channelCount, &encoding), h, path);
    DecodedSound sound;
    sound.sampleRate = rate;
    sound.channels.resize(static_cast<std::size_t>(channelCount));

    std::vector<float> block(16384);
    for (;;) {
        std::size_t bytes = 0;
        const int result = mpg123_read(h, block.data(), block.size() * sizeof(float), &bytes);
        const std::size_t samples = bytes / sizeof(float);
        for (std::size_t i = 0; i < samples; ++i)
            sound.channels[i % sound.channels.size()].push_back(block[i]);
        // Tested after the samples are stored, since the final read can deliver data together with
        // this result.
        if (result == MPG123_DONE) break;
        // The sample rate and channel count were fixed before the loop and would no longer
        // describe later samples.
        if (result == MPG123_NEW_FORMAT)
            throw std::runtime_error(path.string() + ": format changes mid-stream");
        check(result, h, path);
    }
    return sound;
}

}  // namespace velmor::test
