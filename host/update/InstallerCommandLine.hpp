#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Windows command lines for the update installers. Windows hands a program one string; each argument
// is quoted so that the standard parsing gives back exactly the arguments, spaces and quotes included.
namespace velmor::host::commandline {

// One argument as the Windows runtime's parser reads it back.
std::string quoteArgument(std::string_view argument);
// The arguments quoted and joined by single spaces.
std::string join(const std::vector<std::string>& arguments);

// The NSIS installer's command line: passive, restart, update, then this program's own arguments.
std::string nsisCommandLine(const std::vector<std::string>& programArguments);
// msiexec's command line for installing `package` passively and starting the program again with its
// arguments, which msiexec takes as one property value.
std::string msiCommandLine(const std::filesystem::path& package,
                           const std::vector<std::string>& programArguments);

}  // namespace velmor::host::commandline
