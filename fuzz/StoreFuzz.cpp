// Whatever bytes lie in the save file: the store opens, answers, takes changes and writes a file that reads
// back as exactly its contents; a file it cannot use is kept aside byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "host/store/KeyValueStore.hpp"
#include "host/store/StoreFileFormat.hpp"
#include "tests/support/ManualScheduler.hpp"

namespace {

namespace fs = std::filesystem;
using velmor::bridge::Json;
using velmor::host::KeyValueStore;

// Where the save file lies, removed at exit. Memory-backed where the system has it: every write is
// flushed to disk, and fuzzing writes a lot.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "velmor-fuzz-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void require(bool condition) {
    if (!condition) std::abort();
}

const Json DEFAULTS = {{"stamina", 100}, {"currency", 0}, {"purchasedItems", Json::array()}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(nullptr);  // the store reports every damaged file; thousands a second are noise here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path file = scratchFolder() / "save-data.json";
    const fs::path kept = scratchFolder() / "save-data.json.bad";
    fs::remove(kept);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << input;

    velmor::test::ManualScheduler scheduler;
    auto store = std::make_shared<KeyValueStore>(scheduler, file, DEFAULTS, std::nullopt);
    const std::optional<Json> members = velmor::host::parseStoreFile(input);
    Json expected = DEFAULTS;
    if (members) {
        for (const auto& [key, value] : members->items()) expected[key] = value;
    }
    for (const auto& [key, value] : expected.items()) require(store->get(key) == std::make_pair(value, true));

    store->set("currency", 12);
    store->set("purchasedItems", Json::array({"radio", "pc"}));
    expected["currency"] = 12;
    expected["purchasedItems"] = Json::array({"radio", "pc"});
    store->save();

    const auto written = readFile(file);
    require(written.has_value());
    require(velmor::host::parseStoreFile(*written) == expected);
    require(readFile(kept) == (members ? std::nullopt : std::optional<std::string>(input)));
    return 0;
}
