#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

namespace velmor {

// A sound decoded whole into memory.
enum class SoundId : std::uint32_t {};
// A long file streamed from disk while it plays.
enum class MusicId : std::uint32_t {};
// A volume that applies to every player routed through it.
enum class GainId : std::uint32_t {};
// One playing instance; `None` when a play was ignored.
enum class PlayerId : std::uint64_t { None = 0 };

// A sound or music file that cannot be read or decoded.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayOptions {
    double volume = 1.0;          // the player's own volume, 0 to 1
    std::optional<GainId> gain;   // the stage it is routed through; its gain multiplies `volume`
    bool loop = false;            // plays over and over from the beginning until stopped
    std::function<void()> onEnd;  // called on the front-end thread when it plays to its end (not after stop)
};

// The front end's audio output. Every operation is called on the front-end thread; plays and stops are
// heard a few hundredths of a second later. Playing never throws: a sound that cannot be played is ignored
// and the answer is `PlayerId::None`.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Decodes the file once; later calls with the same path answer the same sound. Throws AudioError.
    virtual SoundId load(const std::filesystem::path& path) = 0;
    // Opens a long file for streaming, kept by path like `load`. Throws AudioError.
    virtual MusicId loadMusic(const std::filesystem::path& path) = 0;

    virtual GainId createGain(double gain) = 0;
    virtual void setGain(GainId stage, double gain) = 0;
    // Stops every player routed through the stage and forgets the stage.
    virtual void removeGain(GainId stage) = 0;

    // A new, independent player of the sound from its beginning.
    virtual PlayerId play(SoundId sound, PlayOptions options) = 0;
    // Streams the music from its beginning; only one music plays at a time, so it stops the one playing.
    virtual PlayerId playMusic(MusicId music, PlayOptions options) = 0;
    // Stopping a player that has ended, or `None`, does nothing.
    virtual void stop(PlayerId player) = 0;
};

}  // namespace velmor
