// Every sound the game plays decodes, as the game decodes it, to a sound of a sensible length that does
// not clip; the loops and radio tracks wrap round without a click or a gap; levels fit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "AssetPath.hpp"
#include "Mp3Decoder.hpp"

namespace velmor::test {
namespace {

// The kind selects the checks: Loop and Track must wrap round cleanly, Short sets the level that
// ambience is measured against, and Track is also compared with its own kind.
enum class Kind { Loop, Short, Track };

struct SoundFile {
    const char* path;
    Kind kind;
    double minSeconds, maxSeconds;
};

std::ostream& operator<<(std::ostream& out, const SoundFile& sound) {
    return out << sound.path;
}

const SoundFile SOUNDS[] = {
    {"sound/rain.mp3", Kind::Loop, 8, 15},
    {"sound/rain_idle.mp3", Kind::Loop, 8, 15},
    {"sound/roof.mp3", Kind::Loop, 8, 15},
    {"sound/rain_room.mp3", Kind::Loop, 8, 15},
    {"sound/Keyboard_typing.mp3", Kind::Short, 0.01, 0.08},
    {"sound/swing_sword.mp3", Kind::Short, 0.2, 1.2},
    {"sound/get_coins.mp3", Kind::Short, 0.15, 1.0},
    {"sound/lose_coins.mp3", Kind::Short, 0.15, 1.0},
    {"radio/radio_noise.mp3", Kind::Short, 1.0, 2.0},
    {"radio/bgm.mp3", Kind::Track, 45, 90},
    {"radio/bgm2.mp3", Kind::Track, 45, 90},
    {"radio/bgm3.mp3", Kind::Track, 45, 90},
};

constexpr double CLIP_CEILING = 0.944;  // -0.5 dBFS: decoders overshoot a little on peaks

// The floor of 1e-9 turns silence into -180 dB instead of minus infinity, which keeps later
// subtractions finite.
double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

// Root mean square over frames [from, to), with the channels pooled into one figure. The range
// must not be empty, or the division is 0 / 0, and `to` may not exceed the length of a channel.
double rms(const DecodedSound& sound, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (const auto& samples : sound.channels)
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>((to - from) * sound.channels.size()));
}

// The level of the loudest 50 ms, or of the whole sound when it is shorter: how loud it is heard.
double loudness(const DecodedSound& sound) {
    // A twentieth of a second: 2205 frames at 44100 Hz.
    const auto window = static_cast<std::size_t>(sound.sampleRate / 20);
    if (sound.frames() <= window) return rms(sound, 0, sound.frames());
    double loudest = 0.0;
    // Windows overlap by half, so a burst cut by the edge of one window lies nearer the middle of
    // the next. A remainder at the end too short for a full window is not measured.
    for (std::size_t start = 0; start + window <= sound.frames(); start += window / 2)
        loudest = std::max(loudest, rms(sound, start, start + window));
    return loudest;
}

double peak(const DecodedSound& sound) {
    double result = 0.0;
    for (const auto& samples : sound.channels)
        for (float x : samples) result = std::max(result, static_cast<double>(std::fabs(x)));
    return result;
}

// Two loops playing together, as the idle scene plays them, for as long as the shorter one.
DecodedSound together(const DecodedSound& a, const DecodedSound& b) {
    DecodedSound mix = a;
    for (std::size_t c = 0; c < mix.channels.size(); ++c) {
        auto& samples = mix.channels[c];
        // The mix keeps a's channel count. Where b has fewer channels its last one is reused, so a
        // mono b is added to both sides of a stereo a.
        const auto& other = b.channels[std::min(c, b.channels.size() - 1)];
        samples.resize(std::min(samples.size(), other.size()));
        // The sum is not clamped and may exceed 1.0, which suits measuring a level but not
        // playback.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += other[i];
    }
    return mix;
}

// Selects by exclusion, so a new kind would get the wrap-round checks unless it is ruled out here.
std::vector<SoundFile> loopingSounds() {
    std::vector<SoundFile> result;
    std::copy_if(std::begin(SOUNDS), std::end(SOUNDS), std::back_inserter(result),
                 [](const SoundFile& file) { return file.kind != Kind::Short; });
    return result;
}

class SoundAssetTest : public testing::TestWithParam<SoundFile> {};
class LoopingSoundTest : public testing::TestWithParam<SoundFile> {};

TEST_P(SoundAssetTest, DecodesToASensibleLengthWithoutClipping) {
    const SoundFile& file = GetParam();
    const DecodedSound sound = decodeMp3(assetPath(file.path));
    EXPECT_EQ(sound.sampleRate, 44100) << file.path;
    EXPECT_GE(sound.seconds(), file.minSeconds) << file.path;
    EXPECT_LE(sound.seconds(), file.maxSeconds) << file.path;
    EXPECT_LT(peak(sound), CLIP_CEILING) << file.path;
    // Guards against an asset that decodes properly but holds next to nothing; the length checks
    // alone would accept it.
    EXPECT_GT(peak(sound), 0.01) << file.path << " is silent";
}

INSTANTIATE_TEST_SUITE_P(Assets, SoundAssetTest, testing::ValuesIn(SOUNDS), NamedByPath());

TEST_P(LoopingSoundTest, WrapsRoundWithoutAClickOrAGap) {
    const SoundFile& file = GetParam();
    const DecodedSound sound = decodeMp3(assetPath(file.path));
    // A tenth of a second at 44100 Hz. It keeps `samples.size() - 1` from wrapping below zero and
    // leaves room for the edge windows further down.
    ASSERT_GT(sound.frames(), 4410u);
    for (std::size_t c = 0; c < sound.channels.size(); ++c) {
        const auto& samples = sound.channels[c];
        // The signal's ordinary step from one sample to the next: nearly every step is at most this.
        std::vector<float> steps(samples.size() - 1);
        for (std::size_t i = 0; i + 1 < samples.size(); ++i)
            steps[i] = std::fabs(samples[i + 1] - samples[i]);
        // The 99.9th percentile. A 10 s loop has 440999 steps, so this is index 440558 and only
        // 440 steps rank above it. Using the maximum instead would let a single sharp transient
        // excuse an audible jump at the seam.
        const auto ordinary = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        // Puts the right value at `ordinary` without a full sort. The order of the steps is lost,
        // which is fine as the seam is taken from the samples.
        std::nth_element(steps.begin(), ordinary, steps.end());
        // On repeat the last sample is followed by the first, so this is the step heard at the
        // wrap.
        const float seam = std::fabs(samples.front() - samples.back());
        EXPECT_LE(seam, *ordinary) << file.path << " channel " << c << " jumps at the loop point";
    }
    // A gap of padding left at either end would be (near) silence beside the seam.
    const auto edge = static_cast<std::size_t>(sound.sampleRate / 50);
    // Each edge is 20 ms, or 882 frames at 44100 Hz, and must exceed a tenth of the overall level,
    // about 20 dB down. Being relative, the limit works for quiet and loud files alike.
    const double whole = rms(sound, 0, sound.frames());
    EXPECT_GT(rms(sound, 0, edge), 0.1 * whole) << file.path << " starts with a gap";
    EXPECT_GT(rms(sound, sound.frames() - edge, sound.frames()), 0.1 * whole)
        << file.path << " ends with a gap";
}

INSTANTIATE_TEST_SUITE_P(Assets, LoopingSoundTest, testing::ValuesIn(loopingSounds()), NamedByPath());

// Levels are compared by their loudest 50 ms, so silence around a short effect does not lower its
// figure. The 9 dB margin is a factor of about 2.8 in amplitude: a short sound at -12 dB allows
// ambience up to -21 dB. The two idle loops are mixed first, because their combined level is what
// counts.
TEST(SoundLevelsTest, AmbientLoopsSitWellBelowEveryShortSound) {
    constexpr double HEADROOM_DB = 9.0;
    std::vector<std::pair<std::string, double>> ambience = {
        {"street rain", loudness(decodeMp3(assetPath("sound/rain.mp3")))},
        {"room rain", loudness(decodeMp3(assetPath("sound/rain_room.mp3")))},
        {"idle rain with roof", loudness(together(decodeMp3(assetPath("sound/rain_idle.mp3")),
                                                  decodeMp3(assetPath("sound/roof.mp3"))))},
    };
    for (const SoundFile& file : SOUNDS) {
        if (file.kind != Kind::Short) continue;
        const double shortLevel = decibels(loudness(decodeMp3(assetPath(file.path))));
        for (const auto& [name, level] : ambience)
            EXPECT_LE(decibels(level), shortLevel - HEADROOM_DB) << name << " against " << file.path;
    }
}

TEST(SoundLevelsTest, RadioTracksPlayAtTheSameLevel) {
    std::vector<double> levels;
    for (const SoundFile& file : SOUNDS)
        if (file.kind == Kind::Track) {
            const DecodedSound track = decodeMp3(assetPath(file.path));
            // Averages the whole track, unlike the short sounds, so one loud passage does not
            // decide its level.
            levels.push_back(decibels(rms(track, 0, track.frames())));
        }
    // Makes the dereferences below valid, and fails when a track is added to or dropped from the
    // table.
    ASSERT_EQ(levels.size(), 3u);
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    // Bounding the gap between the extremes bounds every pair of tracks.
    EXPECT_LE(*loudest - *quietest, 2.0);
}

}  // namespace
}  // namespace velmor::test
