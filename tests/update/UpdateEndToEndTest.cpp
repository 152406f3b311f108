#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.hpp"
#include "tests/support/DesktopTools.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/WindowShot.hpp"
#include "tests/update/ReleaseKit.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
namespace desk = desktop;

constexpr auto BOUND = 15s;

// The whole program in the real window, built with the test server's address and the test key: the
// update is offered only after START and, with "Update", the verified package goes to the desktop's
// opener (a stand-in xdg-open) and the program ends with status 0.
TEST(UpdateEndToEndTest, AfterStartTheUpdateIsOfferedAndItsVerifiedPackageHandedToTheOpener) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
    ReleaseKit kit;
    kit.put("0.2.0/velmor_0.2.0_amd64.deb", kit.debianPackage());
    const nlohmann::json manifest = {{"version", "0.2.0"},
                                     {"platforms",
                                      {{"linux-x86_64",
                                        {{"url", kit.url("0.2.0/velmor_0.2.0_amd64.deb")},
                                         {"signature", kit.sign("0.2.0/velmor_0.2.0_amd64.deb")}}}}}};
    kit.put("latest.json", manifest.dump());

    const TempFolder scratch;
    const auto opened = scratch.path() / "opened.deb";
    writeFile(scratch.path() / "bin" / "xdg-open", "#!/bin/sh\n[ \"$#\" -eq 1 ] && cp \"$1\" '" +
                                                       opened.string() + ".part' && mv '" + opened.string() +
                                                       ".part' '" + opened.string() + "'\n");
    std::filesystem::permissions(scratch.path() / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", ((scratch.path() / "bin").string() + ":" + path).c_str(), 1);
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    kit.clearRequests();
    ChildProcess program({VELMOR_UPDATING_PROGRAM, "--endpoint", kit.url("latest.json"), "--key",
                          kit.publicKey(), "--certificates", kit.certificateAuthority().string()});
    setenv("PATH", path.c_str(), 1);

    const std::string window = desk::velmorWindowOf(program.pid(), BOUND);
    ASSERT_FALSE(window.empty()) << "no window";
    // The title screen: START's red frame. Nothing is asked of the release server while it shows.
    ASSERT_TRUE(desk::waitUntil([&] { return WindowShot(window).at(120, 143) == 0xFF0000; }, BOUND));
    EXPECT_TRUE(kit.requests().empty()) << "an update check on the title screen";

    ASSERT_TRUE(desk::click(window, 122, 157));
    std::string box;
    ASSERT_TRUE(desk::waitUntil(
        [&] {
            box = desk::windowNamed("Update Available");
            return !box.empty();
        },
        BOUND))
        << "no question after START";
    desk::run("import -window " + box + " " VELMOR_BINARY_DIR "/update-available.png");
    desk::run("xdotool windowactivate --sync " + box + " key Return");

    EXPECT_EQ(program.waitForExit(BOUND), 0);
    ASSERT_TRUE(desk::waitUntil([&] { return std::filesystem::exists(opened); }, BOUND))
        << "nothing was opened";
    EXPECT_TRUE(readFile(opened) == kit.debianPackage())
        << "the opener got another file than the signed package";
}

}  // namespace
}  // namespace velmor::test
