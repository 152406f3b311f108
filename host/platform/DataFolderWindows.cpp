#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

#include "host/platform/DataFolder.hpp"

namespace velmor::host {

std::optional<std::filesystem::path> dataFolder() {
    PWSTR roaming = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
    // The buffer is the caller's to free even when the call fails.
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(roaming, &CoTaskMemFree);
    if (FAILED(result) || roaming == nullptr) return std::nullopt;
    return std::filesystem::path(roaming) / L"com.velmor.app";
}

}  // namespace velmor::host
