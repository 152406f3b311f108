/*
 * Creates the HTTP client around a fetch helper program, whose path is worked out from the running
 * program's folder.
 */
#include "host/platform/ProcessImage.hpp"
#include "host/update/HelperHttpClient.hpp"

namespace velmor::host {

std::filesystem::path findFetchHelper(const std::filesystem::path& programFolder, const std::string& name,
                                      const std::filesystem::path& installedHelper) {
    const auto beside = programFolder / name;
    // Lookup errors count as "not there", without throwing. The fallback path is only normalized
    // as text; its existence is not checked.
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
    return (programFolder / installedHelper).lexically_normal();
}

std::unique_ptr<HttpClient> systemHttpClient() {
    return std::make_unique<HelperHttpClient>(findFetchHelper(
        process::executablePath().parent_path(), VELMOR_FETCH_HELPER_NAME, VELMOR_INSTALLED_FETCH_HELPER));
}

}  // namespace velmor::host
