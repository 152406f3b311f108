#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmor::host {

// The desktop entry "velmor.desktop" in an autostart folder: while it is there (and not marked hidden),
// the user's session starts the program it names at log-in.
class XdgAutostartEntry {
public:
    explicit XdgAutostartEntry(const std::filesystem::path& folder);

    // The user's own autostart folder: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
    static std::optional<std::filesystem::path> userFolder();
    // The entry's text for `program`, its path quoted as the desktop entry rules ask. Throws
    // std::runtime_error for a path that no entry can hold (not UTF-8, or with control characters).
    static std::string text(const std::filesystem::path& program);

    bool isEnabled() const;
    // Writes the entry whole or not at all, making the folder when it is missing. Throws with the
    // system's reason when it cannot.
    void enable(const std::filesystem::path& program) const;
    // Removing an entry that is not there succeeds.
    void disable() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace velmor::host
