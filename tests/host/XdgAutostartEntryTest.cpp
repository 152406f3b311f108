/*
 * Checks the desktop entry that starts the program at login, both as text and as a file in
 * temporary folders. The launch test writes an entry for a small shell script and hands it to two
 * command line tools, desktop-file-validate and gio, which must be installed; the script touches a
 * mark file that shows it really ran. The other tests cover escaping, switching on and off,
 * folders that cannot be written, paths that are refused and the choice of the user's folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/XdgAutostartEntry.hpp"
#include "tests/support/EnvironmentVariable.hpp"
#include "tests/support/NamedByName.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor::host {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The command's status and what it wrote, both streams together.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    CommandResult result;
    // When the pipe cannot be opened the status stays -1, which no exit code can equal.
    if (!pipe) return result;
    char chunk[512];
    while (const std::size_t got = std::fread(chunk, 1, sizeof(chunk), pipe.get()))
        result.output.append(chunk, got);
    // The pointer gives up the pipe first, because pclose() is needed here for its status and the
    // deleter would otherwise close the same pipe again.
    const int status = pclose(pipe.release());
    // A command ended by a signal has no exit code and is reported as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quotedForShell(const fs::path& path) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool appearsWithin(const fs::path& file, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The file is looked for before the time is checked, so even a bound of zero seconds gets one
    // look.
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A program that leaves a mark when it runs, at `relative` inside the folder.
fs::path markingProgram(const fs::path& folder, const fs::path& relative, const fs::path& mark) {
    const fs::path program = folder / relative;
    fs::create_directories(program.parent_path());
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before anything tries to run it.
    std::ofstream(program) << "#!/bin/sh\ntouch " << quotedForShell(mark) << "\n";
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    return program;
}

struct ProgramPlace {
    const char* name;
    const char* relative;
};

// GoogleTest finds this overload through the argument's namespace and prints the short name for a
// parameter.
void PrintTo(const ProgramPlace& place, std::ostream* out) {
    *out << place.name;
}

class AutostartExecTest : public ::testing::TestWithParam<ProgramPlace> {};

// The validator and a real launcher (GLib's, as desktop sessions use) both read the entry as naming the
// very program, wherever it lies.
TEST_P(AutostartExecTest, TheEntryIsValidAndStartsTheProgram) {
    TempFolder folder;
    const fs::path mark = folder.path() / "started";
    const fs::path program = markingProgram(folder.path(), GetParam().relative, mark);
    const XdgAutostartEntry entry(folder.path() / "autostart");
    entry.enable(program);

    const CommandResult validation = runCommand("desktop-file-validate " + quotedForShell(entry.file()));
    EXPECT_EQ(validation.status, 0);
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    EXPECT_EQ(validation.output, "") << test::readFile(entry.file()).value_or("");
    const CommandResult launch = runCommand("gio launch " + quotedForShell(entry.file()));
    EXPECT_EQ(launch.status, 0) << launch.output;
    // The launcher may return before the script has touched the mark, hence the wait of up to ten
    // seconds.
    EXPECT_TRUE(appearsWithin(mark, std::chrono::seconds(10))) << test::readFile(entry.file()).value_or("");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartExecTest,
    ::testing::Values(ProgramPlace{"Plain", "bin/velmor"}, ProgramPlace{"Spaces", "My Games/velmor"},
                      ProgramPlace{"ShellCharacters",
                                   R"(a $HOME "q" `x` back\slash 'one' ;&|<>*?#()~/velmor)"},
                      ProgramPlace{"NotAscii", "Spiele/Größe/velmor"}),
    test::NamedByName());

// GLib looks for the program under its escaped name, so only the validator checks this one.
TEST(XdgAutostartEntryTest, APercentSignIsDoubledAsFieldCodesAsk) {
    const std::string text = XdgAutostartEntry::text("/opt/100%/velmor");
    // In Exec a percent sign starts a field code and must be doubled, while TryExec is a plain
    // path and keeps the single one.
    EXPECT_NE(text.find("\nExec=/opt/100%%/velmor\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTryExec=/opt/100%/velmor\n"), std::string::npos) << text;
}

TEST(XdgAutostartEntryTest, AbsentOrHiddenIsOffWhileWrittenIsOnAndRemovingTwiceSucceeds) {
    TempFolder folder;
    // Neither folder level exists yet, so enable() has to create both.
    const XdgAutostartEntry entry(folder.path() / "not yet" / "autostart");
    EXPECT_FALSE(entry.isEnabled());
    entry.enable("/usr/bin/velmor");
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_EQ(entry.file().filename(), "velmor.desktop");

    // The spaces around the equals sign are deliberate: isEnabled() must still recognise the key.
    // The enable() below has to replace the file, since a Hidden line left in it would keep the
    // entry off.
    std::ofstream(entry.file(), std::ios::app) << "Hidden = true\n";
    EXPECT_FALSE(entry.isEnabled()) << "switched off by the desktop";
    entry.enable("/usr/bin/velmor");
    EXPECT_TRUE(entry.isEnabled()) << "written afresh";

    entry.disable();
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_FALSE(fs::exists(entry.file()));
    EXPECT_NO_THROW(entry.disable());
}

TEST(XdgAutostartEntryTest, AFolderThatCannotBeWrittenLeavesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& autostart);
        // Permission bits do not stop root from writing, so such a case would report no failure
        // and is skipped for root.
        bool rootWritesAnyway;
    };
    const std::vector<Case> cases{
        {"a file where the folder belongs",
         [](const fs::path& autostart) { std::ofstream(autostart) << "x"; }, false},
        {"a read-only folder",
         [](const fs::path& autostart) {
             // Read and execute without write lets the folder be listed and entered, but no file
             // can be created in it.
             fs::create_directories(autostart);
             fs::permissions(autostart, fs::perms::owner_read | fs::perms::owner_exec);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootWritesAnyway && ::geteuid() == 0) continue;
        TempFolder folder;
        const fs::path autostart = folder.path() / "autostart";
        c.block(autostart);
        const XdgAutostartEntry entry(autostart);
        try {
            entry.enable("/usr/bin/velmor");
            ADD_FAILURE() << "no failure reported";
        } catch (const std::exception& error) {
            // The message has to name the folder, so that a user can tell which one is the
            // trouble.
            EXPECT_NE(std::string(error.what()).find(autostart.string()), std::string::npos) << error.what();
        }
        EXPECT_FALSE(entry.isEnabled());
        // Puts the owner's rights back after the read-only case, before the temporary folder goes
        // out of scope.
        fs::permissions(autostart, fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST(XdgAutostartEntryTest, APathNoEntryCanHoldIsRefused) {
    // The first path holds a control character; the other two are not valid UTF-8, one with bytes
    // that never occur in it and one ending in a lead byte without its continuation.
    for (const char* path : {"/opt/bad\x01name/velmor", "/opt/\xff\xfe/velmor", "/opt/cut\xc3"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(XdgAutostartEntry::text(path), std::runtime_error);
    }
}

TEST(XdgAutostartEntryTest, TheUsersFolderFollowsTheEnvironment) {
    struct Case {
        const char* configHome;
        const char* home;
        std::optional<fs::path> expected;
    };
    // A null pointer stands for an unset variable. A relative XDG_CONFIG_HOME is ignored in favour
    // of HOME, and with neither variable there is no folder at all.
    const std::vector<Case> cases{
        {"/cfg", "/home/u", "/cfg/autostart"},
        {nullptr, "/home/u", "/home/u/.config/autostart"},
        {"relative", "/home/u", "/home/u/.config/autostart"},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const test::EnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const test::EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(XdgAutostartEntry::userFolder(), c.expected) << (c.configHome ? c.configHome : "unset");
    }
}

}  // namespace
}  // namespace velmor::host
