/*
 * Makes a fresh temporary folder and starts an installer through the Windows shell. start builds
 * the parameters as narrow text, converts them with wide, and launches either the installer itself
 * or, for an MSI package, msiexec with the package among its parameters. Failures are thrown as
 * std::runtime_error.
 */
#include <windows.h>

#include <shellapi.h>

#include <random>
#include <stdexcept>
#include <string>

#include "host/update/InstallerCommandLine.hpp"
#include "host/update/InstallerHandOff.hpp"

namespace velmor::host::installer {

namespace {

std::wstring wide(const std::string& text) {
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only measures; the second fills a string of that length.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::filesystem::path systemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // Zero is a failure, and a length of MAX_PATH or more means that the buffer was too small.
    if (length == 0 || length >= MAX_PATH) throw std::runtime_error("the system folder cannot be found");
    return std::filesystem::path(folder);
}

}  // namespace

std::filesystem::path createPrivateFolder(std::string_view prefix) {
    // The user's temporary folder is the user's own; a fresh random name keeps others from guessing it.
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto folder = std::filesystem::temp_directory_path() /
                            (std::string(prefix) + std::to_string(random()) + std::to_string(random()));
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        // Only a name already taken is worth another try; other errors would just repeat.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw std::runtime_error("failed to create temporary directory");
}

void start(const std::filesystem::path& installer, InstallerKind kind,
           const std::vector<std::string>& programArguments) {
    std::filesystem::path program = installer;
    std::string parameters = commandline::nsisCommandLine(programArguments);
    if (kind == InstallerKind::Msi) {
        // The full path keeps the shell from searching for another msiexec.exe.
        program = systemFolder() / "msiexec.exe";
        parameters = commandline::msiCommandLine(installer, programArguments);
    }
    const std::wstring wideParameters = wide(parameters);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", program.c_str(), wideParameters.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a number in the guise of a handle, and only values above 32 mean
    // success.
    if (result <= 32) throw std::runtime_error("the installer could not be started");
}

}  // namespace velmor::host::installer
