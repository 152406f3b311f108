/*
 * Asks Windows for the running program's path and starts a second process from that same file.
 */
#include <windows.h>

#include <stdexcept>

#include "host/platform/ProcessImage.hpp"

namespace velmor::host::process {

std::filesystem::path executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw std::runtime_error("cannot find the program's own file");
        // A path that does not fit is cut and the buffer's size returned, so only a smaller length
        // proves it whole: with 260 characters, a result of 260 doubles the buffer to 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Windows keeps the command line as one text; the new copy gets this process's own, unchanged.
void startCopy(const std::vector<std::string>&) {
    const std::wstring program = executablePath().wstring();
    // CreateProcessW may write into the command line it is given, hence a copy of its own.
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        throw std::runtime_error("cannot start a new copy");
    }
    // Closing these handles leaves the new process running; kept open, they would leak.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace velmor::host::process
