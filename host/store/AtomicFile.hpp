#pragma once

#include <filesystem>
#include <string_view>

namespace velmor::host {

// Replaces the file at `path` with `bytes`: the bytes go to a new file in the same folder, which is
// flushed to disk and then renamed over `path`, so that after a crash or a power cut the file holds either
// its old or its new content, never a part. The folder must exist. Throws std::system_error with the
// file system's text.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmor::host
