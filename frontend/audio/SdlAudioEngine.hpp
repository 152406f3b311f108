#pragma once

#include <SDL2/SDL_audio.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/Clock.hpp"
#include "frontend/audio/AudioEngine.hpp"
#include "frontend/audio/SoundFile.hpp"
#include "frontend/runtime/FrontendLoop.hpp"

namespace velmor {

// The audio engine: its own mixer on an SDL audio device. Sounds are decoded whole, music is decoded as it
// plays; both are mixed on SDL's audio thread, a period of about 46 ms at a time. Every play, and every
// stop of a sound, is heard one period after it was asked for, so a run of them keeps its spacing to the
// sample; music stops at the start of the next period. Opens the device on creation and closes it on
// destruction; only one may exist at a time. Without a usable sound device it falls back to SDL's silent
// "dummy" output, so the game runs on unchanged.
class SdlAudioEngine final : public AudioEngine {
public:
    // Enough for the ambient loops, the room's rain and radio noise, clicks and overlapping coin sounds.
    static constexpr int CHANNELS = 32;

    // Throws AudioError when no output at all can be opened.
    explicit SdlAudioEngine(FrontendLoop& loop);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    SoundId load(const std::filesystem::path& path) override;
    MusicId loadMusic(const std::filesystem::path& path) override;
    GainId createGain(double gain) override;
    void setGain(GainId stage, double gain) override;
    void removeGain(GainId stage) override;
    PlayerId play(SoundId sound, PlayOptions options) override;
    PlayerId playMusic(MusicId music, PlayOptions options) override;
    void stop(PlayerId player) override;

private:
    // One playing instance. The audio thread reads the first group and ends a voice that plays to its end;
    // the rest belongs to the front-end thread. Both change it only under the device's lock.
    struct Voice {
        enum class State { Free, Playing, Ended };
        State state = State::Free;
        const std::vector<std::int16_t>* sound = nullptr;
        MusicStream* music = nullptr;
        std::size_t position = 0;
        bool loop = false;
        std::int32_t level = 0;  // the volume in 1/65536
        // When the play was asked for, until the first mix places it. A tail's: when its stop was.
        std::optional<TimePoint> startsAt;
        TimePoint stopsAt;

        PlayerId player = PlayerId::None;
        std::optional<GainId> gain;
        double volume = 1.0;
        std::function<void()> onEnd;
    };
    static constexpr std::size_t MUSIC_VOICE = CHANNELS;
    static_assert(CHANNELS + 1 <= 64, "one bit per voice in the end notices");

    static void SDLCALL mixHook(void* self, Uint8* stream, int bytes);
    void mix(std::int16_t* out, std::size_t samples);
    // Each mixes output samples [from, to) and answers whether the play reached its end.
    bool mixSound(Voice& voice, std::size_t from, std::size_t to);
    bool mixMusic(Voice& voice, std::size_t from, std::size_t to);
    void ended(std::size_t voice);

    static void deliverNotices();
    void deliver();
    PlayerId start(std::size_t voice, PlayOptions options, const std::vector<std::int16_t>* sound,
                   MusicStream* music);
    void stopVoice(Voice& voice);
    void release(Voice& voice);
    std::int32_t levelOf(const Voice& voice) const;

    FrontendLoop& loop_;
    SDL_AudioDeviceID device_ = 0;
    // Voices that played to their end, one bit each, not yet delivered on the loop; a voice stays taken
    // until then, so a late notice is never taken for the end of a newer play.
    std::atomic<std::uint64_t> endedVoices_{0};
    std::atomic<bool> deliveryPosted_{false};

    std::vector<std::unique_ptr<const std::vector<std::int16_t>>> sounds_;
    std::map<std::filesystem::path, SoundId> soundsByPath_;
    std::vector<std::unique_ptr<MusicStream>> musics_;
    std::map<std::filesystem::path, MusicId> musicsByPath_;
    std::map<GainId, double> gains_;
    std::uint32_t nextGain_ = 1;
    std::uint64_t nextPlayer_ = 1;

    std::array<Voice, CHANNELS + 1> voices_;
    // Sounds stopped while sounding, playing on in the next mix up to the moment of their stop. Between two
    // mixes each channel can leave at most one, as a play not yet mixed leaves none.
    std::array<Voice, CHANNELS> tails_;
    TimePoint previousMix_ = std::chrono::steady_clock::now();  // audio thread
    std::vector<std::int32_t> mixed_;       // the audio thread's sums, one per output sample
    std::vector<std::int16_t> musicPiece_;  // the audio thread's decoded music
};

}  // namespace velmor
