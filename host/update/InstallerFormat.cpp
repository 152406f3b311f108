#include "host/update/InstallerFormat.hpp"

namespace velmor::host {

namespace {

constexpr std::string_view kPeStart = "MZ";
// The first-header marker that every NSIS installer carries in its data.
constexpr std::string_view kNsisMarker = "\xEF\xBE\xAD\xDENullsoftInst";
constexpr std::string_view kCompoundDocument = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kArStart = "!<arch>\n";
// The first member's 16-character name field: GNU ar ends names with '/', BSD ar pads with spaces.
constexpr std::string_view kDebianBinary = "debian-binary";
constexpr std::size_t kArNameField = 16;

bool startsDebianPackage(std::string_view bytes) {
    if (!bytes.starts_with(kArStart) || bytes.size() < kArStart.size() + kArNameField) return false;
    std::string_view name = bytes.substr(kArStart.size(), kArNameField);
    if (!name.starts_with(kDebianBinary)) return false;
    name.remove_prefix(kDebianBinary.size());
    if (name.starts_with('/')) name.remove_prefix(1);
    return name.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::optional<InstallerKind> identifyInstaller(std::string_view bytes) {
    if (bytes.starts_with(kPeStart) && bytes.find(kNsisMarker) != std::string_view::npos)
        return InstallerKind::Nsis;
    if (bytes.starts_with(kCompoundDocument)) return InstallerKind::Msi;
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
