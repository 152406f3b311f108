/*
 * Keeps a JSON object in memory and saves it to one file. A change is made under the contents lock
 * and then saved at once, scheduled, or left for an explicit save; all of these end in `write`,
 * which takes a snapshot and replaces the file. Separate locks guard the contents, the pending
 * timer and the writing, so reading and changing values need not wait for the disk.
 */
#include "host/store/KeyValueStore.hpp"

#include <iostream>
#include <stdexcept>
#include <system_error>

#include "host/store/AtomicFile.hpp"
#include "host/store/StoreFileFormat.hpp"
#include "host/store/StoreFileReader.hpp"

namespace velmor::host {

namespace {

namespace fs = std::filesystem;

fs::path damagedCopyPath(const fs::path& path) {
    fs::path copy = path;
    copy += ".bad";
    return copy;
}

KeyValueStore::ExistingFile existingFileAfter(const StoreFileRead& read, const fs::path& path) {
    switch (read.kind) {
        case StoreFileRead::Kind::Damaged:
            std::cerr << "velmor: " << path.string() << " is damaged (" << read.problem
                      << "); starting from the defaults, it is kept as " << damagedCopyPath(path).string()
                      << " at the first save\n";
            return KeyValueStore::ExistingFile::KeepAside;
        case StoreFileRead::Kind::Unreadable:
            std::cerr << "velmor: " << path.string() << " cannot be read (" << read.problem
                      << "); playing on from the defaults without saving over it\n";
            return KeyValueStore::ExistingFile::LeaveAlone;
        case StoreFileRead::Kind::Missing:
        case StoreFileRead::Kind::Read:
            break;
    }
    return KeyValueStore::ExistingFile::Replace;
}

}  // namespace

// Defaults that are not an object give way to an empty one, because the lookups by key need an
// object.
KeyValueStore::KeyValueStore(Scheduler& scheduler, std::filesystem::path path, Json defaults,
                             std::optional<std::chrono::milliseconds> autoSaveDelay)
    : scheduler_(scheduler),
      path_(std::move(path)),
      autoSaveDelay_(autoSaveDelay),
      contents_(defaults.is_object() ? std::move(defaults) : Json::object()) {
    removeStaleTemporaries(path_);
    StoreFileRead file = readStoreFile(path_);
    existingFile_ = existingFileAfter(file, path_);
    // Only top-level keys are merged: defaults {"a": {"x": 1, "y": 2}} under a file with {"a":
    // {"x": 5}} leave "a" as {"x": 5}, without "y".
    for (auto& [key, value] : file.members.items()) contents_[key] = std::move(value);
}

std::pair<KeyValueStore::Json, bool> KeyValueStore::get(const std::string& key) const {
    const std::lock_guard lock(contentsMutex_);
    const auto it = contents_.find(key);
    if (it == contents_.end()) return {nullptr, false};
    // Copied while the lock is held, so later changes do not reach the caller's value.
    return {*it, true};
}

void KeyValueStore::set(const std::string& key, Json value) {
    // The contents are the file's top level, so a value may use one level less.
    if (nestsDeeperThan(value, MAX_STORE_NESTING - 1)) {
        throw std::invalid_argument("The value of '" + key + "' nests deeper than a store keeps");
    }
    {
        const std::lock_guard lock(contentsMutex_);
        contents_[key] = std::move(value);
    }
    if (!autoSaveDelay_) return;
    if (autoSaveDelay_->count() <= 0) {
        saveQuietly();
        return;
    }
    scheduleSave();
}

void KeyValueStore::save() {
    cancelPendingSave();
    write();
}

void KeyValueStore::saveQuietly() noexcept {
    try {
        save();
    } catch (...) {
        // Nobody to tell: the contents stay and the next write tries again.
    }
}

// Each call restarts the delay: with 100 ms, changes at 0, 60 and 120 ms lead to one write at
// about 220 ms.
void KeyValueStore::scheduleSave() {
    const std::lock_guard lock(pendingMutex_);
    if (pendingTimer_) scheduler_.cancel(*pendingTimer_);
    const std::uint64_t generation = ++pendingGeneration_;
    // The lock is held until the timer's id is stored. A callback firing at once on another thread
    // therefore waits, and cannot clear the id before it is set.
    pendingTimer_ = scheduler_.after(*autoSaveDelay_, [store = weak_from_this(), generation] {
        if (auto alive = store.lock()) alive->runAutomaticSave(generation);
    });
}

void KeyValueStore::runAutomaticSave(std::uint64_t generation) {
    {
        const std::lock_guard lock(pendingMutex_);
        // Cancelling may come too late for a callback that has already started; its older number
        // stops it here.
        if (generation != pendingGeneration_) return;
        pendingTimer_.reset();
    }
    try {
        // Runs after the pending lock is released, so a `set` that schedules the next save is not
        // held up by the disk.
        write();
    } catch (...) {
        // Automatic saves report nothing; the next write tries again.
    }
}

void KeyValueStore::cancelPendingSave() {
    const std::lock_guard lock(pendingMutex_);
    if (pendingTimer_) scheduler_.cancel(*pendingTimer_);
    pendingTimer_.reset();
    ++pendingGeneration_;
}

void KeyValueStore::write() {
    // Taken before the snapshot. If the text were formatted first, a writer with older text could
    // get this lock last and overwrite newer content.
    const std::lock_guard writing(writeMutex_);
    if (existingFile_ == ExistingFile::LeaveAlone) {
        throw std::runtime_error("Not saving over " + path_.string() + ", which could not be read");
    }
    std::string text;
    {
        const std::lock_guard lock(contentsMutex_);
        text = formatStoreFile(contents_);
    }
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path());
    // A failure here throws before anything is replaced and leaves the state as it was, so the
    // next write tries the rename again.
    if (existingFile_ == ExistingFile::KeepAside) keepDamagedFileAside();
    replaceFileAtomically(path_, text);
}

// Renamed, not copied: a link in the way is replaced rather than followed, and a file too large to read
// is kept whole. Until it is aside, nothing is written over it.
void KeyValueStore::keepDamagedFileAside() {
    std::error_code error;
    fs::rename(path_, damagedCopyPath(path_), error);
    // A file that has vanished since it was opened leaves nothing to keep, so that counts as done.
    if (error && error != std::errc::no_such_file_or_directory) {
        throw fs::filesystem_error("Failed to keep the damaged file aside", path_, damagedCopyPath(path_),
                                   error);
    }
    // Set even if the write that follows fails: a later save would otherwise move a good file over
    // the damaged copy.
    existingFile_ = ExistingFile::Replace;
}

}  // namespace velmor::host
