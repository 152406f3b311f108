#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/audio/AudioEngine.hpp"

namespace velmor {

// An audio engine that plays nothing and remembers everything: what was loaded, every play (in order),
// which players are still playing, and each gain stage. Tests make files fail to load, and end players
// by hand (`finish`) to deliver their end notice.
class RecordingAudioEngine final : public AudioEngine {
public:
    struct Play {
        PlayerId id;
        std::string path;  // the file's path as loaded
        bool music;
        double volume;
        std::optional<GainId> gain;
        bool loop;
        std::function<void()> onEnd;
        bool playing = true;
    };

    // Loading this path (of a sound or music) throws AudioError from now on.
    void failLoading(const std::filesystem::path& path) { failing_.insert(path.string()); }

    SoundId load(const std::filesystem::path& path) override { return SoundId{loadPath(path)}; }
    MusicId loadMusic(const std::filesystem::path& path) override { return MusicId{loadPath(path)}; }

    GainId createGain(double gain) override {
        const auto id = static_cast<GainId>(nextGain_++);
        gains_.emplace(id, gain);
        return id;
    }
    void setGain(GainId stage, double gain) override {
        if (auto it = gains_.find(stage); it != gains_.end()) it->second = gain;
    }
    void removeGain(GainId stage) override {
        for (Play& play : plays_) {
            if (play.playing && play.gain == stage) play.playing = false;
        }
        gains_.erase(stage);
    }

    PlayerId play(SoundId sound, PlayOptions options) override {
        return start(pathOf(sound), false, options);
    }
    PlayerId playMusic(MusicId music, PlayOptions options) override {
        for (Play& play : plays_) {
            if (play.music) play.playing = false;
        }
        return start(pathOf(music), true, options);
    }
    void stop(PlayerId player) override {
        if (Play* play = find(player)) play->playing = false;
    }

    // The player plays to its end: it stops and its end notice runs.
    void finish(PlayerId player) {
        Play* play = find(player);
        if (play == nullptr || !play->playing) return;
        play->playing = false;
        if (auto onEnd = std::move(play->onEnd)) onEnd();
    }

    const std::vector<std::string>& loads() const { return loads_; }
    const std::vector<Play>& plays() const { return plays_; }
    // The paths of the players still playing, in the order they started.
    std::vector<std::string> playing() const {
        std::vector<std::string> paths;
        for (const Play& play : plays_) {
            if (play.playing) paths.push_back(play.path);
        }
        return paths;
    }
    bool isPlaying(PlayerId player) const {
        const Play* play = find(player);
        return play != nullptr && play->playing;
    }
    std::optional<double> gain(GainId stage) const {
        auto it = gains_.find(stage);
        return it == gains_.end() ? std::nullopt : std::optional<double>(it->second);
    }

private:
    std::uint32_t loadPath(const std::filesystem::path& path) {
        const std::string text = path.string();
        loads_.push_back(text);
        if (failing_.contains(text)) throw AudioError("cannot load " + text);
        auto known = std::find(paths_.begin(), paths_.end(), text);
        if (known != paths_.end()) return static_cast<std::uint32_t>(known - paths_.begin() + 1);
        paths_.push_back(text);
        return static_cast<std::uint32_t>(paths_.size());
    }
    std::string pathOf(auto id) const {
        const auto index = static_cast<std::size_t>(id);
        return index >= 1 && index <= paths_.size() ? paths_[index - 1] : std::string();
    }
    PlayerId start(std::string path, bool music, PlayOptions& options) {
        if (path.empty() || (options.gain && !gains_.contains(*options.gain))) return PlayerId::None;
        const auto id = static_cast<PlayerId>(plays_.size() + 1);
        plays_.push_back(Play{id, std::move(path), music, options.volume, options.gain, options.loop,
                              std::move(options.onEnd)});
        return id;
    }
    // Player ids are positions in `plays_` + 1.
    Play* find(PlayerId player) {
        const auto index = static_cast<std::size_t>(player);
        return index >= 1 && index <= plays_.size() ? &plays_[index - 1] : nullptr;
    }
    const Play* find(PlayerId player) const {
        const auto index = static_cast<std::size_t>(player);
        return index >= 1 && index <= plays_.size() ? &plays_[index - 1] : nullptr;
    }

    std::set<std::string> failing_;
    std::vector<std::string> loads_;
    std::vector<std::string> paths_;  // one per distinct loaded path; ids are positions + 1
    std::map<GainId, double> gains_;
    std::uint32_t nextGain_ = 1;
    std::vector<Play> plays_;
};

}  // namespace velmor
