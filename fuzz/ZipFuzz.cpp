// Zip archives of a download, searched for an installer.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/update/InstallerFormat.hpp"
#include "host/update/ZipReader.hpp"

// Checks the input directly as an installer, then searches it as a zip archive with the same check
// as the predicate. Only std::runtime_error and types derived from it count as an accepted
// refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmor::host::identifyInstaller(bytes);
    try {
        velmor::host::ZipReader::findFile(bytes, 1 << 20, [](std::string_view contents) {
            return velmor::host::identifyInstaller(contents).has_value();
        });
    } catch (const std::runtime_error&) {
    }
    return 0;
}
