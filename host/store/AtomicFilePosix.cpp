/*
 * Replaces a file's content on POSIX systems through a temporary in the same folder. The bytes are
 * written, flushed and closed before the rename, and the folder is flushed last, so the new name
 * never points at content still on its way to disk. The temporary's destructor undoes the work
 * when a step throws.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "host/store/AtomicFile.hpp"

namespace velmor::host {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// The temporary file until it has been renamed into place; removed when anything fails before that.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside)
        : name_(temporaryNamePrefix(beside).string() + "XXXXXX") {
        // The X characters are overwritten in place with the unique part, so from here on `name_`
        // is the real file name.
        descriptor_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (descriptor_ < 0) fail("Failed to create a temporary file for", beside);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!renamed_) ::unlink(name_.c_str());
    }

    void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) fail("Failed to write", name_);
            // A write may accept only part of the bytes; the loop goes on with the rest.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        if (::fsync(descriptor_) != 0) fail("Failed to flush", name_);
        const int descriptor = descriptor_;
        // Given up before closing: the destructor would otherwise close the number again after a
        // failure, when another thread may already have been handed it.
        descriptor_ = -1;
        if (::close(descriptor) != 0) fail("Failed to close", name_);
    }

    void renameTo(const std::filesystem::path& path) {
        if (::rename(name_.c_str(), path.c_str()) != 0) fail("Failed to replace", path);
        // From here the temporary's name is gone, and the destructor must not unlink it.
        renamed_ = true;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself durable; a folder that cannot be flushed has done all it can.
void flushFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    TemporaryFile temporary(path);
    temporary.writeAll(bytes);
    temporary.renameTo(path);
    flushFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}

}  // namespace velmor::host
