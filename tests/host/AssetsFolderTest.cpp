/*
 * Checks how the host finds its assets folder: an assets folder beside the program wins, otherwise
 * a second path taken from the program's folder is tried. Each table row builds a small tree under
 * a fresh temporary root and compares the lookup with a path under that root, or with the text of
 * the exception when neither place holds a folder.
 */
#include "host/AssetsFolder.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.hpp"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;

// Joined to the program's folder: from usr/bin it leads to usr/share/velmor/assets. Paths compare
// by their text, so the lookup must return the result with the ".." already resolved.
const fs::path INSTALLED = "../share/velmor/assets";

struct Layout {
    const char* name;
    std::vector<std::string> folders;  // made under a fresh root
    std::vector<std::string> files;
    const char* programFolder;
    const char* expected;  // empty: start-up must fail
};

const Layout LAYOUTS[] = {
    {"build folder", {"build/assets"}, {}, "build", "build/assets"},
    {"installed", {"usr/bin", "usr/share/velmor/assets"}, {}, "usr/bin", "usr/share/velmor/assets"},
    {"build folder before an installed copy",
     {"usr/bin/assets", "usr/share/velmor/assets"},
     {},
     "usr/bin",
     "usr/bin/assets"},
    {"missing", {"usr/bin", "usr/share/velmor"}, {}, "usr/bin", ""},
    {"a file where the folder should be",
     {"usr/bin", "usr/share/velmor"},
     {"usr/share/velmor/assets"},
     "usr/bin",
     ""},
};

TEST(AssetsFolderTest, FoundBesideTheProgramOrInTheInstalledDataFolder) {
    for (const auto& layout : LAYOUTS) {
        SCOPED_TRACE(layout.name);
        TempFolder root;
        for (const auto& folder : layout.folders) fs::create_directories(root.path() / folder);
        for (const auto& file : layout.files) writeFile(root.path() / file, "");
        const fs::path program = root.path() / layout.programFolder;

        if (*layout.expected != '\0') {
            EXPECT_EQ(host::findAssetsFolder(program, INSTALLED), root.path() / layout.expected);
            continue;
        }
        try {
            host::findAssetsFolder(program, INSTALLED);
            // Recording a failure does not leave the loop, so the remaining rows are still
            // checked.
            ADD_FAILURE() << "a missing assets folder was not reported";
        } catch (const std::runtime_error& error) {
            // The message must name both places searched, so that a user can see where the folder
            // was expected.
            const std::string text = error.what();
            EXPECT_NE(text.find((program / "assets").string()), std::string::npos) << text;
            EXPECT_NE(text.find((root.path() / "usr/share/velmor/assets").string()), std::string::npos)
                << text;
        }
    }
}

}  // namespace
}  // namespace velmor::test
