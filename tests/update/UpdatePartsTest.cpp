/*
 * Checks three self-contained parts of the updater: the ordering of version numbers, the command
 * lines built for Windows installers, and the recognition of an installer by its bytes. None of
 * them needs a server, a file or a started installer. The NSIS command line is checked by parsing
 * it back into arguments, the MSI one by its exact text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/update/InstallerCommandLine.hpp"
#include "host/update/InstallerFormat.hpp"
#include "host/update/SemanticVersion.hpp"

namespace velmor::host {
namespace {

TEST(SemanticVersionTest, OrdersBySemanticVersionPrecedence) {
    // Each is below the next.
    const char* ascending[] = {"0.1.9",       "0.1.13-alpha",  "0.1.13-alpha.1", "0.1.13-alpha.beta",
                               "0.1.13-beta", "0.1.13-beta.2", "0.1.13-beta.11", "0.1.13-rc.1",
                               "0.1.13",      "0.1.14",        "0.2.0",          "1.0.0"};
    // Comparing neighbours is enough for a consistent order: 12 entries give 11 pairs. They cover
    // numbers compared as numbers (0.1.9 below 0.1.13, beta.2 below beta.11), a numeric identifier
    // below a word (alpha.1 below alpha.beta) and a pre-release below its release.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        SCOPED_TRACE(std::string(ascending[i]) + " < " + ascending[i + 1]);
        EXPECT_LT(*SemanticVersion::parse(ascending[i]), *SemanticVersion::parse(ascending[i + 1]));
    }
    // Build metadata after the plus sign takes no part in the comparison.
    EXPECT_EQ(*SemanticVersion::parse("0.1.13+build.7"), *SemanticVersion::parse("0.1.13"));
    // Besides wrong shapes, the list holds leading zeros, empty identifiers and a major number of
    // twenty nines, which is too large for 64 bits and must be refused, not wrapped.
    for (const char* invalid : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.3-", "1.2.3-01", "v1.2.3", "1.2.x",
                                "1.2.3-a..b", "1.2.3+", "99999999999999999999.0.0"}) {
        EXPECT_FALSE(SemanticVersion::parse(invalid)) << invalid;
    }
}

// The Windows runtime's command-line parser (CommandLineToArgvW's rules for arguments after the
// program name), to read back what the installer will see.
std::vector<std::string> parseWindowsArguments(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        std::string argument;
        bool quoted = false;
        // Reads one argument; a blank ends it only outside quotes.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
            if (i < line.size() && line[i] == '"') {
                // Before a quote, each pair of backslashes stands for one, and an odd one left
                // over makes the quote literal. Three backslashes and a quote thus give one
                // backslash and a quote character.
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    // A doubled quote inside quotes gives one quote character and the quoted part
                    // goes on. Both are skipped, one here and one below.
                    argument += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) argument += line[i++];
            }
        }
        // Pushed even when empty, so a pair of quotes with nothing between them counts as an
        // argument.
        arguments.push_back(argument);
    }
    return arguments;
}

TEST(InstallerCommandLineTest, EveryArgumentComesBackAsItWasGiven) {
    const std::vector<std::string> programArguments = {"plain",
                                                       "with space",
                                                       "",
                                                       "say \"hi\"",
                                                       R"(C:\Program Files\)",
                                                       R"(ends\with\\)",
                                                       R"(back\"quote)",
                                                       R"(\\server\share\)",
                                                       "tab\there",
                                                       "\"",
                                                       R"(\)",
                                                       "--flag=a b"};
    const std::string line = commandline::nsisCommandLine(programArguments);
    std::vector<std::string> expected = {"/P", "/R", "/UPDATE", "/ARGS"};
    expected.insert(expected.end(), programArguments.begin(), programArguments.end());
    EXPECT_EQ(parseWindowsArguments(line), expected) << line;
    // Without program arguments the line still ends in /ARGS, with no blank after it.
    EXPECT_TRUE(commandline::nsisCommandLine({}) == "/P /R /UPDATE /ARGS");
}

TEST(InstallerCommandLineTest, MsiexecGetsThePackageAndTheArgumentsAsOneProperty) {
    // Two layers of quoting meet here. The arguments are first joined as --x "a \"b\"", then each
    // quote is doubled because the whole text sits inside the quoted property value.
    EXPECT_EQ(commandline::msiCommandLine("C:\\Temp\\velmor-0.2.0-installer.msi", {"--x", "a \"b\""}),
              R"(/i C:\Temp\velmor-0.2.0-installer.msi /passive /promptrestart AUTOLAUNCHAPP=True )"
              R"(LAUNCHAPPARGS="--x ""a \""b\""""")");
}

TEST(InstallerFormatTest, RecognisesInstallersByTheirContents) {
    const std::string ar = "!<arch>\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<InstallerKind> kind;
    };
    // The near misses matter as much as the matches: a leading MZ alone is not enough, and the
    // first archive member must be named debian-binary in full, ended by a slash or padding, so
    // debian-binaryx is refused.
    const Case cases[] = {
        {"NSIS", "MZ" + std::string(100, '\0') + "\xEF\xBE\xAD\xDENullsoftInst", InstallerKind::Nsis},
        {"another Windows program", "MZ" + std::string(100, '\0'), std::nullopt},
        {"MSI", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest", InstallerKind::Msi},
        {"Debian, GNU names", ar + "debian-binary/  1700000000  0     0     100644  4         `\n",
         InstallerKind::Deb},
        {"Debian, padded names", ar + "debian-binary   1700000000  0     0     100644  4         `\n",
         InstallerKind::Deb},
        {"another ar archive", ar + "control.tar.gz  1700000000  0     0     100644  4         `\n",
         std::nullopt},
        {"name with more after it", ar + "debian-binaryx  1700000000", std::nullopt},
        {"cut short", ar + "debian-bin", std::nullopt},
        {"text", "#!/bin/sh\nrm -rf /\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(identifyInstaller(c.bytes), c.kind) << c.name;
    }
}

}  // namespace
}  // namespace velmor::host
