#include <stdexcept>

#include "host/platform/ProcessImage.hpp"
#include "host/platform/SessionAutostart.hpp"
#include "host/platform/XdgAutostartEntry.hpp"

namespace velmor::host::session_autostart {

namespace {

XdgAutostartEntry userEntry() {
    const auto folder = XdgAutostartEntry::userFolder();
    if (!folder) throw std::runtime_error("neither XDG_CONFIG_HOME nor HOME names the user's folders");
    return XdgAutostartEntry(*folder);
}

}  // namespace

bool isEnabled() {
    const auto folder = XdgAutostartEntry::userFolder();
    return folder && XdgAutostartEntry(*folder).isEnabled();
}

// The entry names the file this process runs from: the installed program, or the one in a build folder.
void setEnabled(bool enabled) {
    const XdgAutostartEntry entry = userEntry();
    if (enabled) {
        entry.enable(process::executablePath());
    } else {
        entry.disable();
    }
}

}  // namespace velmor::host::session_autostart
