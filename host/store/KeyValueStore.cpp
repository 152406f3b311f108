#include "host/store/KeyValueStore.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "host/store/AtomicFile.hpp"
#include "host/store/StoreFileFormat.hpp"

namespace velmor::host {

namespace {

namespace fs = std::filesystem;

enum class FileState { Missing, Read, Damaged };

struct FileContents {
    FileState state;
    KeyValueStore::Json object;
};

FileContents readStoreFile(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error) && !error) return {FileState::Missing, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {FileState::Damaged, {}};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = KeyValueStore::Json::parse(text, nullptr, false);
    if (!parsed.is_object()) return {FileState::Damaged, {}};
    return {FileState::Read, std::move(parsed)};
}

fs::path damagedCopyPath(const fs::path& path) {
    fs::path copy = path;
    copy += ".bad";
    return copy;
}

}  // namespace

KeyValueStore::KeyValueStore(Scheduler& scheduler, std::filesystem::path path, Json defaults,
                             std::optional<std::chrono::milliseconds> autoSaveDelay)
    : scheduler_(scheduler),
      path_(std::move(path)),
      autoSaveDelay_(autoSaveDelay),
      contents_(defaults.is_object() ? std::move(defaults) : Json::object()) {
    FileContents file = readStoreFile(path_);
    keepDamagedFileAside_ = file.state == FileState::Damaged;
    for (auto& [key, value] : file.object.items()) contents_[key] = std::move(value);
}

std::pair<KeyValueStore::Json, bool> KeyValueStore::get(const std::string& key) const {
    const std::lock_guard lock(contentsMutex_);
    const auto it = contents_.find(key);
    if (it == contents_.end()) return {nullptr, false};
    return {*it, true};
}

void KeyValueStore::set(const std::string& key, Json value) {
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

void KeyValueStore::scheduleSave() {
    const std::lock_guard lock(pendingMutex_);
    if (pendingTimer_) scheduler_.cancel(*pendingTimer_);
    const std::uint64_t generation = ++pendingGeneration_;
    pendingTimer_ = scheduler_.after(*autoSaveDelay_, [store = weak_from_this(), generation] {
        if (auto alive = store.lock()) alive->runAutomaticSave(generation);
    });
}

void KeyValueStore::runAutomaticSave(std::uint64_t generation) {
    {
        const std::lock_guard lock(pendingMutex_);
        if (generation != pendingGeneration_) return;
        pendingTimer_.reset();
    }
    try {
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
    const std::lock_guard writing(writeMutex_);
    std::string text;
    {
        const std::lock_guard lock(contentsMutex_);
        text = formatStoreFile(contents_);
    }
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path());
    if (keepDamagedFileAside_) {
        // Best effort: a copy that fails must not keep the good contents from being saved.
        std::error_code ignored;
        fs::copy_file(path_, damagedCopyPath(path_), fs::copy_options::overwrite_existing, ignored);
    }
    replaceFileAtomically(path_, text);
    keepDamagedFileAside_ = false;
}

}  // namespace velmor::host
