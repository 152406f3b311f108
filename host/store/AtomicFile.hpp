#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace velmor::host {

// Replaces the file at `path` with `bytes`: the bytes go to a new file in the same folder, which is
// flushed to disk and then renamed over `path`, so that after a crash or a power cut the file holds either
// its old or its new content, never a part. An existing link at `path` is replaced, never followed. The
// folder must exist. Throws std::system_error with the file system's text, leaving no new file behind.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The new files of `path` are named "<path>.tmp-<unique part>".
std::filesystem::path temporaryNamePrefix(const std::filesystem::path& path);

// A new file unchanged for this long belongs to a write that was cut short; one still being written by
// another copy of the program is far younger.
constexpr std::chrono::minutes STALE_TEMPORARY_AGE{1};

// Removes the new files of `path` that writes cut short by a crash left behind. Never fails.
void removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace velmor::host
