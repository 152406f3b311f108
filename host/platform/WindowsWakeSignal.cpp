/*
 * Wakes a waiting thread through a Win32 event that the wait it ends also resets.
 */
#include <windows.h>

#include <algorithm>
#include <system_error>

#include "host/platform/WakeSignal.hpp"

namespace velmor::host {

WakeSignal::WakeSignal() : event_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if (event_ == nullptr)
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
}

WakeSignal::~WakeSignal() {
    ::CloseHandle(event_);
}

// An auto-reset event: wakes given while nobody waits become one.
void WakeSignal::give() {
    ::SetEvent(event_);
}

WaitEnd WakeSignal::waitUntil(std::chrono::steady_clock::time_point deadline, int /*alsoReadable*/) {
    // Rounded up so that the wait does not end early: 0.3 ms left becomes 1 ms, not 0.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A deadline already past gives 0, which only tests the event; the upper bound stays below
    // INFINITE, which would never time out.
    const auto timeout = static_cast<DWORD>(std::clamp<long long>(left.count(), 0, INFINITE - 1));
    return ::WaitForSingleObject(event_, timeout) == WAIT_OBJECT_0 ? WaitEnd::Woken : WaitEnd::Deadline;
}

}  // namespace velmor::host
