/*
 * Checks the hand-off of a downloaded package by putting a fake xdg-open on PATH, or by leaving
 * PATH without one. PATH belongs to the whole process, so each test copies the old value and puts
 * it back.
 */
#include "host/update/InstallerHandOff.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace velmor::host {
namespace {

using namespace std::chrono_literals;

// xdg-open is looked up on PATH and given the package path as its one argument, without a shell.
TEST(InstallerHandOffTest, LinuxHandsThePackageToTheDesktopOpenerAsOneArgument) {
    const auto folder = installer::createPrivateFolder("velmor-hand-off-test-");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(folder.filename().string().starts_with("velmor-hand-off-test-"));

    const auto received = folder / "received";
    {
        std::ofstream opener(folder / "xdg-open");
        // The script writes the argument count and then each argument, all ended by "|". It
        // renames the finished file into place, so once "received" exists it is complete.
        opener << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << received.string() << ".part'\nmv '"
               << received.string() << ".part' '" << received.string() << "'\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    const auto package = folder / "a package; $(touch injected) 'x'.deb";
    installer::start(package, InstallerKind::Deb, {"--ignored"});
    setenv("PATH", path.c_str(), 1);

    // The opener may still be running when start() returns, so this waits up to 250 * 20 ms = 5 s.
    for (int i = 0; i < 250 && !std::filesystem::exists(received); ++i) std::this_thread::sleep_for(20ms);
    std::ifstream file(received);
    std::string arguments;
    std::getline(file, arguments);
    // The count of 1 also shows that "--ignored" was not passed on for a Deb package.
    EXPECT_EQ(arguments, "1|" + package.string() + "|");
    EXPECT_FALSE(std::filesystem::exists("injected"));
    std::filesystem::remove_all(folder);
}

TEST(InstallerHandOffTest, WithoutAnOpenerTheHandOffFails) {
    const std::string path = std::getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    EXPECT_THROW(installer::start("/tmp/x.deb", InstallerKind::Deb, {}), std::runtime_error);
    setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace velmor::host
