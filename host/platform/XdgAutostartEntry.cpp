#include "host/platform/XdgAutostartEntry.hpp"

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "host/platform/XdgFolders.hpp"
#include "host/store/AtomicFile.hpp"

namespace velmor::host {

namespace {

constexpr const char* ENTRY_FILE_NAME = "velmor.desktop";
// Characters that a program path in Exec may hold only inside double quotes.
constexpr std::string_view RESERVED = " \t\n\"'\\><~|&;$*?#()`";

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// A value of type string: backslashes and line breaks are written as escapes.
std::string escapedString(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The program as the one argument of an Exec line: in double quotes when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside them, and '%' doubled, as field codes start with it.
std::string execArgument(std::string_view path) {
    std::string argument;
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') argument += '\\';
        argument += c;
        if (c == '%') argument += '%';
    }
    if (path.find_first_of(RESERVED) != std::string_view::npos) argument = '"' + argument + '"';
    return argument;
}

void checkWritable(std::string_view path) {
    if (!isUtf8(path)) throw std::runtime_error("the program's path is not UTF-8: " + std::string(path));
    for (const char c : path) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 0x20 && c != '\n' && c != '\t' && c != '\r') || code == 0x7F)
            throw std::runtime_error("the program's path holds a control character: " + std::string(path));
    }
}

}  // namespace

XdgAutostartEntry::XdgAutostartEntry(const std::filesystem::path& folder) : file_(folder / ENTRY_FILE_NAME) {}

std::optional<std::filesystem::path> XdgAutostartEntry::userFolder() {
    auto configHome = xdg::configHome();
    if (!configHome) return std::nullopt;
    return *configHome / "autostart";
}

// TryExec lets the session pass over the entry quietly once the program is gone.
std::string XdgAutostartEntry::text(const std::filesystem::path& program) {
    const std::string path = program.string();
    checkWritable(path);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velmor\n"
           "Comment=Starts Velmor when you log in\n"
           "Exec=" +
           escapedString(execArgument(path)) +
           "\n"
           "TryExec=" +
           escapedString(path) +
           "\n"
           "Icon=velmor\n"
           "Terminal=false\n";
}

// An entry marked hidden counts as removed: desktops mark one so to switch it off.
bool XdgAutostartEntry::isEnabled() const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error)) return false;
    std::ifstream entry(file_);
    for (std::string line; std::getline(entry, line);) {
        std::erase_if(line, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
        if (line == "Hidden=true") return false;
    }
    return true;
}

void XdgAutostartEntry::enable(const std::filesystem::path& program) const {
    const std::string contents = text(program);
    std::filesystem::create_directories(file_.parent_path());
    replaceFileAtomically(file_, contents);
}

void XdgAutostartEntry::disable() const {
    std::error_code error;
    std::filesystem::remove(file_, error);
    if (error) throw std::system_error(error, "Failed to remove " + file_.string());
}

}  // namespace velmor::host
