#include <windows.h>

#include <string>
#include <system_error>

#include "host/platform/ProcessImage.hpp"
#include "host/platform/SessionAutostart.hpp"

namespace velmor::host::session_autostart {

namespace {

constexpr const wchar_t* RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Where the task manager and the settings app keep a startup program switched off by the user.
constexpr const wchar_t* APPROVED_KEY =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr const wchar_t* VALUE_NAME = L"Velmor";
// The first byte of the approval record is even while the program may start.
constexpr BYTE SWITCHED_OFF_BIT = 0x01;

[[noreturn]] void fail(LSTATUS status, const char* what) {
    throw std::system_error(static_cast<int>(status), std::system_category(), what);
}

bool switchedOffByUser() {
    BYTE record[12] = {};
    DWORD size = sizeof(record);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, APPROVED_KEY, VALUE_NAME, RRF_RT_REG_BINARY, nullptr, record, &size);
    return status == ERROR_SUCCESS && size > 0 && (record[0] & SWITCHED_OFF_BIT) != 0;
}

}  // namespace

bool isEnabled() {
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, VALUE_NAME, RRF_RT_REG_SZ, nullptr, nullptr, nullptr);
    return status == ERROR_SUCCESS && !switchedOffByUser();
}

// The command is the program's path in quotes, as a path with spaces needs. A user's earlier "off" in the
// task manager would keep the new value from taking effect, so it goes.
void setEnabled(bool enabled) {
    if (enabled) {
        const std::wstring command = L"\"" + process::executablePath().wstring() + L"\"";
        const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
        const LSTATUS status =
            RegSetKeyValueW(HKEY_CURRENT_USER, RUN_KEY, VALUE_NAME, REG_SZ, command.c_str(), bytes);
        if (status != ERROR_SUCCESS) fail(status, "Failed to add the program to the user's Run key");
        RegDeleteKeyValueW(HKEY_CURRENT_USER, APPROVED_KEY, VALUE_NAME);
    } else {
        const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, RUN_KEY, VALUE_NAME);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            fail(status, "Failed to remove the program from the user's Run key");
    }
}

}  // namespace velmor::host::session_autostart
