#include "host/update/ZipReader.hpp"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace velmor::host {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::unique_ptr<zip_t, ArchiveCloser> openInMemory(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (archive == nullptr) {
        if (source != nullptr) zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("the update archive cannot be read: " + text);
    }
    zip_error_fini(&error);
    return std::unique_ptr<zip_t, ArchiveCloser>(archive);
}

// The whole file, or nothing when it does not unpack to exactly its announced size.
std::optional<std::string> readFile(zip_t* archive, zip_uint64_t index, zip_uint64_t size) {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) return std::nullopt;
    std::string contents(size, '\0');
    zip_uint64_t filled = 0;
    while (filled < size) {
        const zip_int64_t read = zip_fread(file.get(), contents.data() + filled, size - filled);
        if (read <= 0) return std::nullopt;
        filled += static_cast<zip_uint64_t>(read);
    }
    char extra = 0;
    if (zip_fread(file.get(), &extra, 1) != 0) return std::nullopt;
    return contents;
}

}  // namespace

std::optional<std::string> ZipReader::findFile(std::string_view bytes, std::size_t sizeLimit,
                                               const Accept& accept) {
    const auto archive = openInMemory(bytes);
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < entries; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) continue;
        const bool sized = (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE);
        const bool isFolder = stat.name != nullptr && std::string_view(stat.name).ends_with('/');
        if (!sized || isFolder || stat.size > sizeLimit || stat.comp_size > sizeLimit) continue;
        auto contents = readFile(archive.get(), static_cast<zip_uint64_t>(index), stat.size);
        if (contents && accept(*contents)) return contents;
    }
    return std::nullopt;
}

}  // namespace velmor::host
