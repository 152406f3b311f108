#include "frontend/audio/SdlAudioEngine.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace velmor {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_SAMPLES = 1024;  // about 23 ms: a key click follows the key closely

// SDL_mixer's notices take no user data, so they reach the one open engine through this pointer. It is
// set before the notices are installed and cleared after they are removed (both under the mixer's lock).
SdlAudioEngine* openEngine = nullptr;

bool openOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_SAMPLES) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixerVolume(double volume) {
    if (!(volume > 0.0)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

std::string fileName(const std::filesystem::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace

void SdlAudioEngine::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}
void SdlAudioEngine::MusicDeleter::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}

SdlAudioEngine::SdlAudioEngine(FrontendLoop& loop) : loop_(loop) {
    if (openEngine != nullptr) throw AudioError("the audio output is already open");
    if (!openOutput()) {
        // No sound device: play into SDL's silent output so every sound still starts, loops and ends.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = openOutput();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) throw AudioError(std::string("cannot open an audio output: ") + Mix_GetError());
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(CHANNELS);
    openEngine = this;
    Mix_ChannelFinished(&SdlAudioEngine::channelFinishedHook);
    Mix_HookMusicFinished(&SdlAudioEngine::musicFinishedHook);
}

SdlAudioEngine::~SdlAudioEngine() {
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    openEngine = nullptr;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    sounds_.clear();
    musics_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId SdlAudioEngine::load(const std::filesystem::path& path) {
    if (auto known = soundsByPath_.find(path); known != soundsByPath_.end()) return known->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fileName(path).c_str());
    if (chunk == nullptr) throw AudioError("cannot load sound " + fileName(path) + ": " + Mix_GetError());
    sounds_.emplace_back(chunk);
    const auto id = static_cast<SoundId>(sounds_.size());
    soundsByPath_.emplace(path, id);
    return id;
}

MusicId SdlAudioEngine::loadMusic(const std::filesystem::path& path) {
    if (auto known = musicsByPath_.find(path); known != musicsByPath_.end()) return known->second;
    Mix_Music* music = Mix_LoadMUS(fileName(path).c_str());
    if (music == nullptr) throw AudioError("cannot open music " + fileName(path) + ": " + Mix_GetError());
    musics_.emplace_back(music);
    const auto id = static_cast<MusicId>(musics_.size());
    musicsByPath_.emplace(path, id);
    return id;
}

GainId SdlAudioEngine::createGain(double gain) {
    const auto id = static_cast<GainId>(nextGain_++);
    gains_.emplace(id, gain);
    return id;
}

void SdlAudioEngine::setGain(GainId stage, double gain) {
    auto it = gains_.find(stage);
    if (it == gains_.end()) return;
    it->second = gain;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (channels_[channel].player != PlayerId::None && channels_[channel].gain == stage) {
            applyChannelVolume(channel);
        }
    }
    if (music_.player != PlayerId::None && music_.gain == stage) applyMusicVolume();
}

void SdlAudioEngine::removeGain(GainId stage) {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (channels_[channel].player != PlayerId::None && channels_[channel].gain == stage)
            stopChannel(channel);
    }
    if (music_.player != PlayerId::None && music_.gain == stage) stopMusic();
    gains_.erase(stage);
}

PlayerId SdlAudioEngine::play(SoundId sound, PlayOptions options) {
    const auto index = static_cast<std::size_t>(sound);
    if (index == 0 || index > sounds_.size()) return PlayerId::None;
    if (options.gain && !gains_.contains(*options.gain)) return PlayerId::None;
    const int channel = freeChannel();
    if (channel < 0) return PlayerId::None;

    Channel& slot = channels_[channel];
    slot.gain = options.gain;
    slot.volume = options.volume;
    applyChannelVolume(channel);
    if (Mix_PlayChannel(channel, sounds_[index - 1].get(), options.loop ? -1 : 0) < 0) return PlayerId::None;
    // A notice for this play may already be posted, but it runs on this thread, after these lines.
    slot.reserved = true;
    slot.player = nextPlayer();
    slot.onEnd = std::move(options.onEnd);
    return slot.player;
}

PlayerId SdlAudioEngine::playMusic(MusicId music, PlayOptions options) {
    const auto index = static_cast<std::size_t>(music);
    if (index == 0 || index > musics_.size()) return PlayerId::None;
    if (options.gain && !gains_.contains(*options.gain)) return PlayerId::None;

    stopMusic();
    music_.gain = options.gain;
    music_.volume = options.volume;
    applyMusicVolume();
    if (Mix_PlayMusic(musics_[index - 1].get(), options.loop ? -1 : 1) != 0) return PlayerId::None;
    music_.player = nextPlayer();
    music_.onEnd = std::move(options.onEnd);
    musicNoticesDue_.push_back(music_.player);
    return music_.player;
}

void SdlAudioEngine::stop(PlayerId player) {
    if (player == PlayerId::None) return;
    if (player == music_.player) {
        stopMusic();
        return;
    }
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (channels_[channel].player == player) {
            stopChannel(channel);
            return;
        }
    }
}

void SdlAudioEngine::channelFinishedHook(int channel) {
    if (openEngine == nullptr || channel < 0 || channel >= CHANNELS) return;
    openEngine->finishedChannels_.fetch_or(std::uint64_t{1} << channel);
    openEngine->requestDelivery();
}

void SdlAudioEngine::musicFinishedHook() {
    if (openEngine == nullptr) return;
    openEngine->finishedMusics_.fetch_add(1);
    openEngine->requestDelivery();
}

// One delivery at a time is enough: it takes every notice that has come before it runs.
void SdlAudioEngine::requestDelivery() {
    if (!deliveryPosted_.exchange(true)) loop_.post(&SdlAudioEngine::deliverNotices);
}

// A delivery may run after its engine is gone: it then finds no engine, or a newer one whose own
// notices it delivers as well as that engine's own delivery would.
void SdlAudioEngine::deliverNotices() {
    if (openEngine != nullptr) openEngine->deliver();
}

void SdlAudioEngine::deliver() {
    // Cleared first, so a notice that comes during the delivery asks for the next one.
    deliveryPosted_.store(false);
    for (std::uint64_t channels = finishedChannels_.exchange(0); channels != 0; channels &= channels - 1)
        channelFinished(std::countr_zero(channels));
    for (unsigned musics = finishedMusics_.exchange(0); musics > 0; --musics) musicFinished();
}

void SdlAudioEngine::channelFinished(int channel) {
    Channel& slot = channels_[channel];
    auto onEnd = std::move(slot.onEnd);  // empty when the play was stopped
    slot = Channel{};
    if (onEnd) onEnd();
}

void SdlAudioEngine::musicFinished() {
    if (musicNoticesDue_.empty()) return;
    const PlayerId ended = musicNoticesDue_.front();
    musicNoticesDue_.pop_front();
    if (ended != music_.player) return;  // stopped, or replaced by a newer music
    auto onEnd = std::move(music_.onEnd);
    music_ = Music{};
    if (onEnd) onEnd();
}

int SdlAudioEngine::freeChannel() const {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (!channels_[channel].reserved) return channel;
    }
    return -1;
}

double SdlAudioEngine::gainOf(const std::optional<GainId>& stage) const {
    if (!stage) return 1.0;
    auto it = gains_.find(*stage);
    return it == gains_.end() ? 0.0 : it->second;
}

void SdlAudioEngine::applyChannelVolume(int channel) {
    const Channel& slot = channels_[channel];
    Mix_Volume(channel, mixerVolume(slot.volume * gainOf(slot.gain)));
}

void SdlAudioEngine::applyMusicVolume() {
    Mix_VolumeMusic(mixerVolume(music_.volume * gainOf(music_.gain)));
}

void SdlAudioEngine::stopChannel(int channel) {
    Channel& slot = channels_[channel];
    slot.player = PlayerId::None;
    slot.onEnd = nullptr;
    // Stays reserved: the halt (or the end it may have reached already) still posts its notice.
    Mix_HaltChannel(channel);
}

void SdlAudioEngine::stopMusic() {
    music_ = Music{};
    Mix_HaltMusic();
}

PlayerId SdlAudioEngine::nextPlayer() {
    return static_cast<PlayerId>(nextPlayer_++);
}

}  // namespace velmor
