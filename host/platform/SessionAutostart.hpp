#pragma once

// Whether the user's session starts this program at log-in, as the system records it for this user alone
// (no administrator needed). Implemented once per operating system.
namespace velmor::host::session_autostart {

bool isEnabled();
// Records or forgets it. Throws std::runtime_error (or std::system_error) with the reason when the system's
// record cannot be changed; it is then as it was.
void setEnabled(bool enabled);

}  // namespace velmor::host::session_autostart
