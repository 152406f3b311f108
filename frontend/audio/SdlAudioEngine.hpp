#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "frontend/audio/AudioEngine.hpp"
#include "frontend/runtime/FrontendLoop.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace velmor {

// The audio engine over SDL2_mixer. Opens the audio device on creation and closes it on destruction;
// only one may exist at a time, since SDL_mixer's notices carry no user data. Without a usable sound
// device it falls back to SDL's silent "dummy" output, so the game runs on unchanged.
class SdlAudioEngine final : public AudioEngine {
public:
    // Enough for the ambient loops, the room's rain and radio noise, clicks and overlapping coin sounds.
    static constexpr int CHANNELS = 32;
    static_assert(CHANNELS <= 64, "one bit per channel in the finished notices");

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
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };

    // A channel stays reserved from its play until its finished notice has come through the loop, so a
    // late notice can never be taken for the end of a newer play on the same channel.
    struct Channel {
        bool reserved = false;
        PlayerId player = PlayerId::None;  // None once stopped, while the notice is still due
        std::optional<GainId> gain;
        double volume = 1.0;
        std::function<void()> onEnd;
    };

    struct Music {
        PlayerId player = PlayerId::None;
        std::optional<GainId> gain;
        double volume = 1.0;
        std::function<void()> onEnd;
    };

    // SDL_mixer's notices, on the audio thread (or inside a halt): they only note the end and have it
    // delivered on the loop. Neither they nor the delivery allocate, so a click restarted every frame
    // costs no memory.
    static void channelFinishedHook(int channel);
    static void musicFinishedHook();
    void requestDelivery();
    static void deliverNotices();
    void deliver();
    void channelFinished(int channel);
    void musicFinished();
    int freeChannel() const;
    double gainOf(const std::optional<GainId>& stage) const;
    void applyChannelVolume(int channel);
    void applyMusicVolume();
    void stopChannel(int channel);
    void stopMusic();
    PlayerId nextPlayer();

    FrontendLoop& loop_;
    // Ended players not yet delivered: one bit per channel (a channel stays reserved until its notice is
    // delivered, so it has at most one due), and a count of musics.
    std::atomic<std::uint64_t> finishedChannels_{0};
    std::atomic<unsigned> finishedMusics_{0};
    std::atomic<bool> deliveryPosted_{false};

    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> sounds_;
    std::map<std::filesystem::path, SoundId> soundsByPath_;
    std::vector<std::unique_ptr<_Mix_Music, MusicDeleter>> musics_;
    std::map<std::filesystem::path, MusicId> musicsByPath_;
    std::map<GainId, double> gains_;
    std::uint32_t nextGain_ = 1;
    std::uint64_t nextPlayer_ = 1;

    std::array<Channel, CHANNELS> channels_;
    Music music_;
    // Every started music gets exactly one finished notice, in the order they were started.
    std::deque<PlayerId> musicNoticesDue_;
};

}  // namespace velmor
