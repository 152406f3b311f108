#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/ChildProcess.hpp"
#include "tests/e2e/DesktopTools.hpp"
#include "tests/update/ReleaseKit.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
namespace desk = desktop;

constexpr auto kBound = 15s;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The canvas pixel at (x, y) of `window` as "#RRGGBB".
std::string pixelAt(const std::string& window, int x, int y) {
    const std::string text = desk::run("import -window " + window + " -depth 8 -crop 1x1+" +
                                       std::to_string(x) + "+" + std::to_string(y) + " +repage txt:-");
    const auto hash = text.rfind('#');  // after the header line's
    return hash == std::string::npos ? "" : text.substr(hash, 7);
}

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

    const auto scratch =
        std::filesystem::temp_directory_path() / ("velmor-update-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch / "bin");
    const auto opened = scratch / "opened.deb";
    {
        std::ofstream opener(scratch / "bin" / "xdg-open");
        opener << "#!/bin/sh\n[ \"$#\" -eq 1 ] && cp \"$1\" '" << opened.string() << ".part' && mv '"
               << opened.string() << ".part' '" << opened.string() << "'\n";
    }
    std::filesystem::permissions(scratch / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", ((scratch / "bin").string() + ":" + path).c_str(), 1);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    kit.clearRequests();
    ChildProcess program(VELMOR_UPDATING_PROGRAM,
                         {"--endpoint", kit.url("latest.json"), "--key", kit.publicKey(), "--certificates",
                          kit.certificateAuthority().string()});
    setenv("PATH", path.c_str(), 1);

    std::string window;
    ASSERT_TRUE(desk::waitUntil(
        [&] {
            window = desk::run("xdotool search --all --pid " + std::to_string(program.pid()) +
                               " --name '^Velmor$'");
            window = window.substr(0, window.find('\n'));
            return !window.empty();
        },
        kBound));
    // The title screen: START's red frame. Nothing is asked of the release server while it shows.
    ASSERT_TRUE(desk::waitUntil([&] { return pixelAt(window, 120, 143) == "#FF0000"; }, kBound));
    EXPECT_TRUE(kit.requests().empty()) << "an update check on the title screen";

    const auto where = desk::geometry(window);
    ASSERT_TRUE(where);
    desk::run("xdotool mousemove " + std::to_string(where->x + 122) + " " + std::to_string(where->y + 157) +
              " click 1");
    std::string box;
    ASSERT_TRUE(desk::waitUntil(
        [&] {
            box = desk::windowNamed("Update Available");
            return !box.empty();
        },
        kBound))
        << "no question after START";
    desk::run("import -window " + box + " " VELMOR_BINARY_DIR "/update-available.png");
    desk::run("xdotool windowactivate --sync " + box + " key Return");

    EXPECT_EQ(program.waitForExit(kBound), 0);
    ASSERT_TRUE(desk::waitUntil([&] { return std::filesystem::exists(opened); }, kBound))
        << "nothing was opened";
    EXPECT_TRUE(fileText(opened) == kit.debianPackage())
        << "the opener got another file than the signed package";
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace velmor::test
