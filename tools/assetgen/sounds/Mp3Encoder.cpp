/*
 * Encodes a sound to MP3 in memory with LAME, then writes the finished bytes in one go. The order
 * is fixed: configure the encoder, feed it the samples, flush what it still holds, and only then
 * fetch the final tag, which overwrites the start of the stream. LAME failures throw before the
 * target path is touched.
 */
#include "Mp3Encoder.hpp"

#include <lame/lame.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmor::assetgen::sounds {
namespace {

// Lets unique_ptr close the encoder on every exit, including the throws below.
struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

std::unique_ptr<lame_global_flags, LameCloser> openEncoder(const Sound& sound, int vbrQuality) {
    std::unique_ptr<lame_global_flags, LameCloser> flags(lame_init());
    if (!flags) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(flags.get(), SAMPLE_RATE);
    // Pinned to the input rate, since LAME may otherwise pick a lower one and resample.
    lame_set_out_samplerate(flags.get(), SAMPLE_RATE);
    lame_set_num_channels(flags.get(), sound.channels());
    lame_set_mode(flags.get(), sound.channels() == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(flags.get(), vbr_default);
    lame_set_VBR_q(flags.get(), vbrQuality);
    // This trades encoding speed against effort and is separate from the VBR quality above, which
    // steers the bitrate.
    lame_set_quality(flags.get(), 2);
    lame_set_bWriteVbrTag(flags.get(), 1);
    // With no ID3 tag written in front, the tag frame sits at byte 0, which writeMp3 relies on
    // when it overwrites it.
    lame_set_write_id3tag_automatic(flags.get(), 0);
    if (lame_init_params(flags.get()) < 0) throw std::runtime_error("lame_init_params failed");
    return flags;
}

}  // namespace

void writeMp3(const Sound& sound, const std::filesystem::path& path, int vbrQuality) {
    auto flags = openEncoder(sound, vbrQuality);
    const int frames = static_cast<int>(sound.frames());
    const float* left = sound.channel(0).data();
    // Mono passes the same samples twice, so both pointers are valid.
    const float* right = sound.channels() > 1 ? sound.channel(1).data() : left;

    // Worst case from the library's documentation: 1.25 x samples + 7200.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(frames) * 5 / 4 + 7200);
    int size = lame_encode_buffer_ieee_float(flags.get(), left, right, frames, mp3.data(),
                                             static_cast<int>(mp3.size()));
    if (size < 0) throw std::runtime_error("lame_encode_buffer failed for " + path.string());
    std::vector<unsigned char> tail(7200);
    const int flushed = lame_encode_flush(flags.get(), tail.data(), static_cast<int>(tail.size()));
    if (flushed < 0) throw std::runtime_error("lame_encode_flush failed for " + path.string());
    // Cut to the bytes really produced, so the flushed tail follows the last frame directly.
    mp3.resize(static_cast<std::size_t>(size));
    mp3.insert(mp3.end(), tail.begin(), tail.begin() + flushed);

    // The encoder began the stream with an empty tag frame; the final one carries delay and padding.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(flags.get(), tag.data(), tag.size());
    // LAME returns 0 when there is no tag, or the size it needs when the buffer is too small, so
    // both cases must stop before the copy.
    if (tagSize == 0 || tagSize > tag.size() || tagSize > mp3.size())
        throw std::runtime_error("no gapless tag for " + path.string());
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), mp3.begin());

    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace velmor::assetgen::sounds
