#pragma once

#include <optional>
#include <string_view>

namespace velmor::host {

// The kinds of installer an update can bring, recognised by their contents, never by a name.
enum class InstallerKind { Nsis, Msi, Deb };

// NSIS: a Windows program carrying the Nullsoft installer's marker. MSI: a compound document. Deb: an
// `ar` archive whose first member is "debian-binary".
std::optional<InstallerKind> identifyInstaller(std::string_view bytes);

// The file name extension of each kind, with its dot.
std::string_view extensionOf(InstallerKind kind);

bool isZipArchive(std::string_view bytes);

}  // namespace velmor::host
