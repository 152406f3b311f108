#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "bridge/Message.hpp"
#include "host/Scheduler.hpp"

namespace velmor::host {

// A set of keys with JSON values, kept in memory and mirrored to one file. Changes are written a delay
// after the last change of a burst; `save` writes at once. Every operation may come from any thread.
// Owned through a std::shared_ptr: the timers of automatic saves hold it weakly.
class KeyValueStore : public std::enable_shared_from_this<KeyValueStore> {
public:
    using Json = bridge::Json;
    static constexpr std::chrono::milliseconds DEFAULT_AUTO_SAVE_DELAY{100};

    // What the store does with the file it found when it was opened.
    enum class ExistingFile {
        Replace,    // none, or a good one: writes replace it
        KeepAside,  // damaged: renamed to "<name>.bad" just before the first write
        LeaveAlone  // unreadable, so perhaps good: never written over; the store lives in memory only
    };

    // Contents start as `defaults` with the file's members laid over them; a missing, damaged or
    // unreadable file leaves the defaults. Temporaries that crashed writes left beside the file are
    // removed. No `autoSaveDelay` switches automatic saving off. Nothing is written here.
    KeyValueStore(Scheduler& scheduler, std::filesystem::path path, Json defaults,
                  std::optional<std::chrono::milliseconds> autoSaveDelay);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The value and true when the key is present (also when it holds null), null and false otherwise.
    std::pair<Json, bool> get(const std::string& key) const;
    // Changes the contents at once and arranges the automatic save; never waits for a write (except
    // with a delay of 0, which writes before returning and ignores a failure). Throws
    // std::invalid_argument for a value nested deeper than a store keeps.
    void set(const std::string& key, Json value);
    // Cancels a pending automatic save and writes now. Throws with the file system's text.
    void save();
    // The same, for callers that cannot report a failure (the exit save): the next write tries again.
    void saveQuietly() noexcept;

    const std::filesystem::path& path() const { return path_; }

private:
    void scheduleSave();
    void runAutomaticSave(std::uint64_t generation);
    void cancelPendingSave();
    void write();
    void keepDamagedFileAside();

    Scheduler& scheduler_;
    const std::filesystem::path path_;
    const std::optional<std::chrono::milliseconds> autoSaveDelay_;

    mutable std::mutex contentsMutex_;
    Json contents_;

    std::mutex pendingMutex_;
    std::optional<Scheduler::TimerId> pendingTimer_;
    std::uint64_t pendingGeneration_ = 0;  // a timer that fires with an older generation was superseded

    // Writes one at a time, so the file never goes back to an older snapshot.
    std::mutex writeMutex_;
    ExistingFile existingFile_ = ExistingFile::Replace;
};

}  // namespace velmor::host
