/*
 * Decodes generated WAV and MP3 tones and checks length, channel layout and loudness of the
 * samples. The whole decode of an MP3 then serves as the reference for the stream, which has to
 * deliver the same samples in pieces and again after a rewind.
 */
#include "frontend/audio/SoundFile.hpp"

#include <gtest/gtest.h>

#include "frontend/audio/AudioEngine.hpp"
#include "tests/audio/ToneFile.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor {
namespace {

// Counts single channel values, not frames, as the decoded vectors do.
constexpr std::size_t SAMPLES_PER_SECOND = SAMPLE_RATE * CHANNELS_PER_FRAME;

bool bothChannelsAlike(const std::vector<std::int16_t>& samples) {
    // Samples lie interleaved, left then right. An odd last value is not compared and an empty
    // vector passes, so the callers check the size as well.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        if (samples[i] != samples[i + 1]) return false;
    }
    return true;
}

// The tones are mono: each decoded frame carries the one channel twice.
TEST(SoundFileTest, WavAndMp3DecodeWholeToStereoAtTheMixingRate) {
    test::TempFolder folder;
    test::writeToneWav(folder.path() / "tone.wav", 0.5);
    test::writeToneMp3(folder.path() / "tone.mp3", 0.5);

    const auto wav = decodeSoundFile(folder.path() / "tone.wav");
    EXPECT_EQ(wav.size(), SAMPLES_PER_SECOND / 2);
    EXPECT_TRUE(bothChannelsAlike(wav));

    const auto mp3 = decodeSoundFile(folder.path() / "tone.mp3");
    // Without a gapless tag, the encoder's delay and padding stay in: less than three frames of 1152.
    EXPECT_GE(mp3.size(), SAMPLES_PER_SECOND / 2);
    // The sizes count both channels, so three frames allow 3 * 1152 * 2 = 6912 extra values.
    EXPECT_LE(mp3.size(), SAMPLES_PER_SECOND / 2 + 3 * 1152 * CHANNELS_PER_FRAME);
    EXPECT_TRUE(bothChannelsAlike(mp3));
    EXPECT_GT(*std::max_element(mp3.begin(), mp3.end()), 8000);
}

TEST(SoundFileTest, AStreamGivesTheWholeSoundPieceByPieceAndStartsOverWhenRewound) {
    test::TempFolder folder;
    test::writeToneMp3(folder.path() / "tone.mp3", 0.3);
    const auto whole = decodeSoundFile(folder.path() / "tone.mp3");

    MusicStream stream(folder.path() / "tone.mp3");
    std::vector<std::int16_t> streamed;
    std::vector<std::int16_t> piece(1000);
    // A read shorter than the piece marks the end: 2500 values would arrive as 1000, 1000 and 500.
    // `got` starts at the full size only to enter the loop, and just the values really read are
    // appended.
    for (std::size_t got = piece.size(); got == piece.size();) {
        got = stream.read(piece.data(), piece.size());
        streamed.insert(streamed.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    }
    EXPECT_EQ(streamed, whole);
    EXPECT_EQ(stream.read(piece.data(), piece.size()), 0u) << "the end stays the end";

    stream.rewind();
    ASSERT_EQ(stream.read(piece.data(), piece.size()), piece.size());
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), whole.begin()));
}

}  // namespace
}  // namespace velmor
