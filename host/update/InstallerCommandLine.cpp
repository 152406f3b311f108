#include "host/update/InstallerCommandLine.hpp"

namespace velmor::host::commandline {

std::string quoteArgument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote: double them there, and escape the quote.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote they must not escape it.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string join(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += quoteArgument(argument);
    }
    return line;
}

std::string nsisCommandLine(const std::vector<std::string>& programArguments) {
    std::vector<std::string> arguments = {"/P", "/R", "/UPDATE", "/ARGS"};
    arguments.insert(arguments.end(), programArguments.begin(), programArguments.end());
    return join(arguments);
}

std::string msiCommandLine(const std::filesystem::path& package,
                           const std::vector<std::string>& programArguments) {
    // A property value is one quoted string in which quotes are doubled.
    std::string launchArguments;
    for (const char c : join(programArguments)) launchArguments.append(c == '"' ? 2 : 1, c);
    return join({"/i", package.string(), "/passive", "/promptrestart", "AUTOLAUNCHAPP=True"}) +
           " LAUNCHAPPARGS=\"" + launchArguments + "\"";
}

}  // namespace velmor::host::commandline
