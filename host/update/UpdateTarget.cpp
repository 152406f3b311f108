/*
 * Fixes at compile time which system and processor this build names as its update target, and
 * decides from the system name alone which installer kinds that target takes.
 */
#include "host/update/UpdateTarget.hpp"

namespace velmor::host {

bool UpdateTarget::accepts(InstallerKind kind) const {
    if (os == "windows") return kind == InstallerKind::Nsis || kind == InstallerKind::Msi;
    return kind == InstallerKind::Deb;
}

#if defined(_WIN32)
#define VELMOR_UPDATE_OS "windows"
#else
#define VELMOR_UPDATE_OS "linux"
#endif
#if defined(__aarch64__) || defined(_M_ARM64)
#define VELMOR_UPDATE_ARCH "aarch64"
#else
#define VELMOR_UPDATE_ARCH "x86_64"
#endif

UpdateTarget UpdateTarget::running() {
    return {VELMOR_UPDATE_OS, VELMOR_UPDATE_ARCH, VELMOR_UPDATE_OS "-" VELMOR_UPDATE_ARCH};
}

}  // namespace velmor::host
