/*
 * Reads a save file and sorts the outcome into the kinds a store acts on. Cheap checks of type and
 * size come first, then a bounded read, then the parse. The split between damaged and unreadable
 * matters: the store moves a damaged file aside and replaces it, but never writes over an
 * unreadable one.
 */
#include "host/store/StoreFileReader.hpp"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "host/store/StoreFileFormat.hpp"

namespace velmor::host {

namespace fs = std::filesystem;

namespace {

StoreFileRead damaged(std::string problem) {
    return {StoreFileRead::Kind::Damaged, bridge::Json::object(), std::move(problem)};
}

StoreFileRead unreadable(const std::string& problem) {
    return {StoreFileRead::Kind::Unreadable, bridge::Json::object(), problem};
}

}  // namespace

StoreFileRead readStoreFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before `error`, which may be set for a missing path too and would make it count as
    // unreadable.
    if (status.type() == fs::file_type::not_found) return {};
    if (error) return unreadable(error.message());
    if (status.type() != fs::file_type::regular) return damaged("not a regular file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return unreadable(error.message());
    if (size > MAX_STORE_FILE_BYTES) return damaged("larger than a save file can be");

    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(std::error_code(errno, std::generic_category()).message());
    // At most one byte past the limit: a file that grew since it was measured is still not read whole.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early is expected, as one byte more than the measured size is requested;
    // only `bad` means a real read failure.
    if (in.bad()) return unreadable("read error");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_STORE_FILE_BYTES) return damaged("larger than a save file can be");

    auto members = parseStoreFile(text);
    if (!members)
        return damaged("not a JSON object of at most " + std::to_string(MAX_STORE_NESTING) + " levels");
    return {StoreFileRead::Kind::Read, std::move(*members), {}};
}

}  // namespace velmor::host
