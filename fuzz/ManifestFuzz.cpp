// Release manifests as a release server (or anyone between) may send them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/update/ReleaseManifest.hpp"

// Feeds one input to the manifest parser and then, even after an accepted refusal, to the version
// parser. The two caught exception types are the accepted refusals; others leave the function
// uncaught.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        const auto manifest = velmor::host::ReleaseManifest::parse(body);
        if (!(manifest.version == manifest.version)) __builtin_trap();
        manifest.downloadFor("linux-x86_64");
    } catch (const std::invalid_argument&) {
    } catch (const velmor::host::ManifestError&) {
    }
    // Outside the try, so no exception is accepted here.
    velmor::host::SemanticVersion::parse(body);
    return 0;
}
