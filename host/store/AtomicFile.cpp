/*
 * Holds what the platforms' atomic writers share: how temporaries beside a target file are named,
 * and the sweep that removes leftover ones. Both use one prefix, so the sweep finds just what the
 * writers create.
 */
#include "host/store/AtomicFile.hpp"

#include <string>
#include <system_error>

namespace velmor::host {

namespace fs = std::filesystem;

fs::path temporaryNamePrefix(const fs::path& path) {
    fs::path prefix = path;
    prefix += ".tmp-";
    return prefix;
}

void removeStaleTemporaries(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // Entries are compared by file name alone: for "a/save.json" this is "save.json.tmp-".
    const auto prefix = temporaryNamePrefix(path).filename().native();
    const auto staleBefore = fs::file_time_type::clock::now() - STALE_TEMPORARY_AGE;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (!entry.filename().native().starts_with(prefix)) continue;
        std::error_code ignored;
        // The link's own status is taken, so a symbolic link with a matching name is left alone.
        if (it->symlink_status(ignored).type() != fs::file_type::regular) continue;
        const auto changed = fs::last_write_time(entry, ignored);
        if (!ignored && changed < staleBefore) fs::remove(entry, ignored);
    }
}

}  // namespace velmor::host
