/*
 * Replaces a file's content on Windows through a temporary in the same folder. The bytes are
 * written, flushed and closed before the move, which must come last because the open handle shares
 * the file with nobody. The temporary's destructor cleans up when a step throws.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

#include "host/store/AtomicFile.hpp"

namespace velmor::host {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            what + " " + path.string());
}

std::filesystem::path temporaryName(const std::filesystem::path& beside) {
    static std::atomic<unsigned long> counter{0};
    std::filesystem::path name = temporaryNamePrefix(beside);
    // The process id separates running copies and the counter separates writes within one: the
    // second write of process 4120 ends in ".tmp-4120-2".
    name += std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    return name;
}

// The temporary file until it has been moved into place; removed when anything fails before that.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside) : name_(temporaryName(beside)) {
        handle_ =
            CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // CREATE_NEW refuses a name that exists. Throwing here skips the destructor, so that other
        // file is not deleted.
        if (handle_ == INVALID_HANDLE_VALUE) fail("Failed to create a temporary file for", beside);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        // Closed before the deletion, which would fail while this unshared handle is open.
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        if (!moved_) DeleteFileW(name_.c_str());
    }

    void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            DWORD written = 0;
            // WriteFile takes a 32-bit length, so large content goes in pieces of at most 1 GiB:
            // 2.5 GiB takes three rounds.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) fail("Failed to write", name_);
            bytes.remove_prefix(written);
        }
        if (!FlushFileBuffers(handle_)) fail("Failed to flush", name_);
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) fail("Failed to close", name_);
    }

    void moveTo(const std::filesystem::path& path) {
        // Write-through makes the call wait until the move has reached the disk, so no separate
        // folder flush follows.
        if (!MoveFileExW(name_.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            fail("Failed to replace", path);
        }
        moved_ = true;
    }

private:
    std::filesystem::path name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool moved_ = false;
};

}  // namespace

void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    TemporaryFile temporary(path);
    temporary.writeAll(bytes);
    temporary.moveTo(path);
}

}  // namespace velmor::host
