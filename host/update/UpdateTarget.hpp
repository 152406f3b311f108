#pragma once

#include <string_view>

#include "host/update/InstallerFormat.hpp"

namespace velmor::host {

// The system the program runs on, as releases name it, and the installers it can use.
struct UpdateTarget {
    std::string_view os;           // "windows", "linux"
    std::string_view arch;         // "x86_64"
    std::string_view platformKey;  // "<os>-<arch>"

    bool accepts(InstallerKind kind) const;
    static UpdateTarget running();
};

}  // namespace velmor::host
