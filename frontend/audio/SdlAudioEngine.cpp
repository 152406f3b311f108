#include "frontend/audio/SdlAudioEngine.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "frontend/audio/MixTiming.hpp"

namespace velmor {

namespace {

// About 46 ms: the audio thread wakes 21 times a second. Plays and stops keep their spacing all the same
// (see `mix`), and none is tied to a key the user presses.
constexpr int BUFFER_FRAMES = 2048;
constexpr std::int32_t FULL_LEVEL = 1 << 16;

// The notices of the audio thread reach the one open engine through this pointer; a notice still waiting
// in the loop when its engine is gone finds no engine, or the next one, which delivers its own.
SdlAudioEngine* openEngine = nullptr;

SDL_AudioDeviceID openOutput(const SDL_AudioSpec& wanted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    // Exactly the mixing format: SDL converts for a device that wants another.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioEngine::SdlAudioEngine(FrontendLoop& loop) : loop_(loop) {
    if (openEngine != nullptr) throw AudioError("the audio output is already open");
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = CHANNELS_PER_FRAME;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioEngine::mixHook;
    wanted.userdata = this;
    mixed_.resize(static_cast<std::size_t>(BUFFER_FRAMES) * CHANNELS_PER_FRAME);
    musicPiece_.resize(mixed_.size());
    device_ = openOutput(wanted);
    if (device_ == 0) {
        // No sound device: play into SDL's silent output so every sound still starts, loops and ends.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        device_ = openOutput(wanted);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (device_ == 0) throw AudioError(std::string("cannot open an audio output: ") + SDL_GetError());
    }
    openEngine = this;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioEngine::~SdlAudioEngine() {
    SDL_CloseAudioDevice(device_);
    openEngine = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId SdlAudioEngine::load(const std::filesystem::path& path) {
    if (auto known = soundsByPath_.find(path); known != soundsByPath_.end()) return known->second;
    sounds_.push_back(std::make_unique<const std::vector<std::int16_t>>(decodeSoundFile(path)));
    const auto id = static_cast<SoundId>(sounds_.size());
    soundsByPath_.emplace(path, id);
    return id;
}

MusicId SdlAudioEngine::loadMusic(const std::filesystem::path& path) {
    if (auto known = musicsByPath_.find(path); known != musicsByPath_.end()) return known->second;
    musics_.push_back(std::make_unique<MusicStream>(path));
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
    const DeviceLock lock(device_);
    for (Voice& voice : voices_) {
        if (voice.state != Voice::State::Free && voice.gain == stage) voice.level = levelOf(voice);
    }
}

void SdlAudioEngine::removeGain(GainId stage) {
    {
        const DeviceLock lock(device_);
        for (Voice& voice : voices_) {
            if (voice.state != Voice::State::Free && voice.gain == stage) stopVoice(voice);
        }
    }
    gains_.erase(stage);
}

PlayerId SdlAudioEngine::play(SoundId sound, PlayOptions options) {
    const auto index = static_cast<std::size_t>(sound);
    if (index == 0 || index > sounds_.size()) return PlayerId::None;
    if (options.gain && !gains_.contains(*options.gain)) return PlayerId::None;
    std::size_t voice = 0;
    {
        const DeviceLock lock(device_);
        while (voice < CHANNELS && voices_[voice].state != Voice::State::Free) ++voice;
    }
    if (voice == CHANNELS) return PlayerId::None;
    return start(voice, std::move(options), sounds_[index - 1].get(), nullptr);
}

PlayerId SdlAudioEngine::playMusic(MusicId music, PlayOptions options) {
    const auto index = static_cast<std::size_t>(music);
    if (index == 0 || index > musics_.size()) return PlayerId::None;
    if (options.gain && !gains_.contains(*options.gain)) return PlayerId::None;
    {
        const DeviceLock lock(device_);
        stopVoice(voices_[MUSIC_VOICE]);
    }
    musics_[index - 1]->rewind();
    return start(MUSIC_VOICE, std::move(options), nullptr, musics_[index - 1].get());
}

void SdlAudioEngine::stop(PlayerId player) {
    if (player == PlayerId::None) return;
    const DeviceLock lock(device_);
    for (Voice& voice : voices_) {
        if (voice.state != Voice::State::Free && voice.player == player) stopVoice(voice);
    }
}

PlayerId SdlAudioEngine::start(std::size_t voice, PlayOptions options, const std::vector<std::int16_t>* sound,
                               MusicStream* music) {
    Voice playing;
    playing.state = Voice::State::Playing;
    playing.sound = sound;
    playing.music = music;
    playing.loop = options.loop;
    playing.player = static_cast<PlayerId>(nextPlayer_++);
    playing.gain = options.gain;
    playing.volume = options.volume;
    playing.onEnd = std::move(options.onEnd);
    playing.level = levelOf(playing);
    const DeviceLock lock(device_);
    playing.startsAt = std::chrono::steady_clock::now();
    voices_[voice] = std::move(playing);
    return voices_[voice].player;
}

// A sound already sounding plays on in a tail of its own up to the moment of its stop, so that its channel
// is free at once. Music stops at once: its stream is the next play's too.
void SdlAudioEngine::stopVoice(Voice& voice) {
    if (voice.state == Voice::State::Playing && voice.sound != nullptr && !voice.startsAt) {
        const auto tail = std::ranges::find(tails_, Voice::State::Free, &Voice::state);
        if (tail != tails_.end()) {
            tail->state = Voice::State::Playing;
            tail->sound = voice.sound;
            tail->position = voice.position;
            tail->loop = voice.loop;
            tail->level = voice.level;
            tail->stopsAt = std::chrono::steady_clock::now();
        }
    }
    release(voice);
}

// A voice that played to its end has its notice delivered still; one freed now has none.
void SdlAudioEngine::release(Voice& voice) {
    voice = Voice{};
}

std::int32_t SdlAudioEngine::levelOf(const Voice& voice) const {
    double gain = 1.0;
    if (voice.gain) {
        const auto it = gains_.find(*voice.gain);
        gain = it == gains_.end() ? 0.0 : it->second;
    }
    const double volume = voice.volume * gain;
    if (!(volume > 0.0)) return 0;  // also NaN
    return static_cast<std::int32_t>(std::lround(std::min(volume, 1.0) * FULL_LEVEL));
}

void SDLCALL SdlAudioEngine::mixHook(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioEngine*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
                                            static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// On the audio thread, under the device's lock. Allocates nothing. Each play, and each stop of a sound,
// takes effect one period after it was asked for, at the sample that keeps it that far from the others.
void SdlAudioEngine::mix(std::int16_t* out, std::size_t samples) {
    samples = std::min(samples, mixed_.size());
    const auto now = std::chrono::steady_clock::now();
    const auto sampleOf = [&](TimePoint asked) {
        const std::size_t frames = samples / CHANNELS_PER_FRAME;
        return frameOfRequest(previousMix_, asked, frames, SAMPLE_RATE) * CHANNELS_PER_FRAME;
    };
    std::fill_n(mixed_.begin(), samples, 0);
    for (std::size_t index = 0; index < voices_.size(); ++index) {
        Voice& voice = voices_[index];
        if (voice.state != Voice::State::Playing) continue;
        const std::size_t from = voice.startsAt ? sampleOf(*voice.startsAt) : 0;
        voice.startsAt.reset();
        const bool atEnd =
            voice.sound != nullptr ? mixSound(voice, from, samples) : mixMusic(voice, from, samples);
        if (atEnd) ended(index);
    }
    for (Voice& tail : tails_) {
        if (tail.state != Voice::State::Playing) continue;
        mixSound(tail, 0, sampleOf(tail.stopsAt));
        release(tail);
    }
    previousMix_ = now;
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(mixed_[i], std::int32_t{-32768}, std::int32_t{32767}));
}

bool SdlAudioEngine::mixSound(Voice& voice, std::size_t from, std::size_t to) {
    const std::vector<std::int16_t>& sound = *voice.sound;
    for (std::size_t at = from; at < to;) {
        if (voice.position == sound.size()) {
            if (!voice.loop) break;
            voice.position = 0;
        }
        const std::size_t count = std::min(to - at, sound.size() - voice.position);
        const std::int16_t* source = sound.data() + voice.position;
        for (std::size_t i = 0; i < count; ++i) mixed_[at + i] += (source[i] * voice.level) >> 16;
        at += count;
        voice.position += count;
    }
    return !voice.loop && voice.position == sound.size();
}

bool SdlAudioEngine::mixMusic(Voice& voice, std::size_t from, std::size_t to) {
    bool rewound = false;
    for (std::size_t at = from; at < to;) {
        const std::size_t got = voice.music->read(musicPiece_.data(), to - at);
        for (std::size_t i = 0; i < got; ++i) mixed_[at + i] += (musicPiece_[i] * voice.level) >> 16;
        at += got;
        if (at == to) break;
        // At the end of the file: once more from its beginning, unless that gives nothing either.
        if (!voice.loop || (rewound && got == 0)) return true;
        voice.music->rewind();
        rewound = true;
    }
    return false;
}

void SdlAudioEngine::ended(std::size_t voice) {
    voices_[voice].state = Voice::State::Ended;
    endedVoices_.fetch_or(std::uint64_t{1} << voice);
    if (!deliveryPosted_.exchange(true)) loop_.post(&SdlAudioEngine::deliverNotices);
}

void SdlAudioEngine::deliverNotices() {
    if (openEngine != nullptr) openEngine->deliver();
}

void SdlAudioEngine::deliver() {
    // Cleared first, so that an end during the delivery asks for the next one.
    deliveryPosted_.store(false);
    for (std::uint64_t voices = endedVoices_.exchange(0); voices != 0; voices &= voices - 1) {
        Voice& voice = voices_[static_cast<std::size_t>(std::countr_zero(voices))];
        std::function<void()> onEnd;
        {
            const DeviceLock lock(device_);
            // Stopped since, and maybe playing anew: that play has its own notice to come.
            if (voice.state != Voice::State::Ended) continue;
            onEnd = std::move(voice.onEnd);
            release(voice);
        }
        if (onEnd) onEnd();
    }
}

}  // namespace velmor
