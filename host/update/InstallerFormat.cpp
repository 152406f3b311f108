/*
 * Recognises installers and zip archives by their bytes and gives each installer kind its file
 * extension. identifyInstaller tries NSIS, MSI and Debian in turn and returns nothing when none
 * matches. The NSIS marker is searched for in all the bytes given, so a caller passing only the
 * start of a file could miss it.
 */
#include "host/update/InstallerFormat.hpp"

namespace velmor::host {

namespace {

constexpr std::string_view PE_START = "MZ";
// The first-header marker that every NSIS installer carries in its data.
constexpr std::string_view NSIS_MARKER = "\xEF\xBE\xAD\xDENullsoftInst";
constexpr std::string_view COMPOUND_DOCUMENT = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view AR_START = "!<arch>\n";
// The first member's 16-character name field: GNU ar ends names with '/', BSD ar pads with spaces.
constexpr std::string_view DEBIAN_BINARY = "debian-binary";
constexpr std::size_t AR_NAME_FIELD = 16;

bool startsDebianPackage(std::string_view bytes) {
    // The name field ends at byte 24, 8 for the archive start and 16 for the field; shorter input
    // is refused before it is sliced.
    if (!bytes.starts_with(AR_START) || bytes.size() < AR_START.size() + AR_NAME_FIELD) return false;
    std::string_view name = bytes.substr(AR_START.size(), AR_NAME_FIELD);
    if (!name.starts_with(DEBIAN_BINARY)) return false;
    name.remove_prefix(DEBIAN_BINARY.size());
    if (name.starts_with('/')) name.remove_prefix(1);
    // "debian-binary" leaves 3 of the 16 characters: "/" with two spaces or three spaces pass,
    // while "-x " does not.
    return name.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::optional<InstallerKind> identifyInstaller(std::string_view bytes) {
    // "MZ" opens any Windows program, so the marker has to be there too.
    if (bytes.starts_with(PE_START) && bytes.find(NSIS_MARKER) != std::string_view::npos)
        return InstallerKind::Nsis;
    if (bytes.starts_with(COMPOUND_DOCUMENT)) return InstallerKind::Msi;
    if (startsDebianPackage(bytes)) return InstallerKind::Deb;
    return std::nullopt;
}

std::string_view extensionOf(InstallerKind kind) {
    switch (kind) {
        case InstallerKind::Nsis:
            return ".exe";
        case InstallerKind::Msi:
            return ".msi";
        case InstallerKind::Deb:
            return ".deb";
    }
    return "";
}

bool isZipArchive(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

}  // namespace velmor::host
