/*
 * Finds, measures and clicks windows on an X display by running xwininfo and xdotool and parsing
 * what they print. Everything goes through run, whose empty answer for a failed command turns into
 * an empty window id or no geometry further up.
 */
#include "tests/support/DesktopTools.hpp"

#include <cstdio>
#include <memory>
#include <regex>
#include <thread>

namespace velmor::test::desktop {

std::string run(const std::string& command) {
    // Error output is discarded and the exit status is not looked at. Closing the pipe waits for
    // the command to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char chunk[512];
    while (const std::size_t got = std::fread(chunk, 1, sizeof(chunk), pipe.get())) output.append(chunk, got);
    return output;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // Tested before the deadline, so the condition is tried at least once even with a bound of
        // zero.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string windowNamed(const std::string& title) {
    const std::string tree = run("xwininfo -root -tree");
    std::smatch match;
    // The title becomes part of the pattern, so characters special to regular expressions act as
    // such.
    if (!std::regex_search(tree, match, std::regex(R"((0x[0-9a-f]+) \")" + title + "\""))) return {};
    return match[1];
}

std::string velmorWindowOf(pid_t process, std::chrono::milliseconds bound) {
    std::string window;
    const bool shown = waitUntil(
        [&] {
            window = run("xdotool search --all --onlyvisible --pid " + std::to_string(process) +
                         " --name '^Velmor$'");
            // Keeps the first window when several are listed.
            window = window.substr(0, window.find('\n'));
            return !window.empty() && geometry(window).has_value();
        },
        bound);
    return shown ? window : std::string();
}

std::optional<Geometry> geometry(const std::string& window) {
    const std::string info = run("xwininfo -id " + window);
    auto field = [&info](const char* name) -> std::optional<int> {
        std::smatch match;
        // The optional minus sign matters for windows partly off the screen, whose corner can be
        // at -20.
        if (!std::regex_search(info, match, std::regex(std::string(name) + R"(:\s+(-?\d+))")))
            return std::nullopt;
        return std::stoi(match[1]);
    };
    const auto x = field("Absolute upper-left X");
    const auto y = field("Absolute upper-left Y");
    const auto width = field("Width");
    const auto height = field("Height");
    if (!x || !y || !width || !height) return std::nullopt;
    return Geometry{*x, *y, *width, *height};
}

bool click(const std::string& window, int x, int y) {
    const auto at = geometry(window);
    if (!at) return false;
    // The position is relative to the window: 10, 5 in a window at 100, 200 clicks at 110, 205.
    run("xdotool mousemove " + std::to_string(at->x + x) + " " + std::to_string(at->y + y) + " click 1");
    return true;
}

}  // namespace velmor::test::desktop
