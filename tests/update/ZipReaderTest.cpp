/*
 * Checks that findFile returns the first file whose contents the caller accepts, passes over files
 * it cannot use, and throws when the archive itself is broken. The archives come from a python3
 * child process, so python3 must be on the path. Tests then overwrite single bytes of the central
 * directory in memory and search again through startingWith().
 */
#include "host/update/ZipReader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/TempFolder.hpp"

namespace velmor::host {
namespace {

// An archive written by Python's zipfile from `members`: lines of `z.writestr(...)` calls.
std::string pythonZip(const std::string& members, const std::string& comment = "") {
    test::TempFolder folder;
    const auto path = (folder.path() / "a.zip").string();
    // The shell gets the script inside double quotes, so it and `members` must do with single
    // quotes; `members` comes indented to stay in the `with` block.
    const std::string script = "import zipfile\nwith zipfile.ZipFile('" + path +
                               "', 'w') as z:\n    z.comment = b'" + comment + "'\n" + members;
    const std::string command = "python3 -c \"" + script + "\"";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("python3 made no archive");
    return test::readFile(path).value();
}

// Changes a field of `name`'s central directory entry (the name's second occurrence).
void patchCentral(std::string& archive, const std::string& name, std::size_t field, char value) {
    const auto local = archive.find(name);
    // The first hit is the local header before the file's data. For an absent name, npos + 1 wraps
    // to 0, the second search fails too, and the assertion catches it.
    const auto central = archive.find(name, local + 1);
    ASSERT_NE(central, std::string::npos);
    // The name follows the 46 fixed bytes of a central entry, so `field` counts from the entry's
    // signature.
    archive[central - 46 + field] = value;
}

std::optional<std::string> startingWith(const std::string& archive, const std::string& prefix,
                                        std::size_t limit = 1 << 20) {
    return ZipReader::findFile(archive, limit,
                               [&](std::string_view contents) { return contents.starts_with(prefix); });
}

const std::string MEMBERS =
    "    z.writestr('folder/', '')\n"
    "    z.writestr('readme.txt', 'read me ' * 100, zipfile.ZIP_DEFLATED)\n"
    "    z.writestr('stored.bin', 'MZ stored installer', zipfile.ZIP_STORED)\n"
    "    z.writestr('packed.bin', 'MZ packed installer ' + 'x' * 5000, zipfile.ZIP_DEFLATED)\n";

TEST(ZipReaderTest, FindsTheFirstAcceptedFileStoredOrDeflated) {
    // An archive comment lengthens the end record, which then no longer starts 22 bytes before the
    // end.
    for (const std::string comment : {"", "release 0.2.0"}) {
        const std::string archive = pythonZip(MEMBERS, comment);
        const auto readme = startingWith(archive, "read me");
        EXPECT_TRUE(readme && readme->size() == 800 && readme->ends_with("read me ")) << "deflated";
        EXPECT_EQ(startingWith(archive, "MZ"), "MZ stored installer");
        EXPECT_EQ(startingWith(archive, "MZ packed"), "MZ packed installer " + std::string(5000, 'x'));
        EXPECT_EQ(startingWith(archive, "nothing"), std::nullopt);
    }
}

TEST(ZipReaderTest, FilesTooLargeEncryptedOrDamagedAreSkipped) {
    const std::string archive = pythonZip(MEMBERS);
    EXPECT_EQ(startingWith(archive, "MZ", 1000), "MZ stored installer") << "the packed one is over the limit";

    std::string wrongChecksum = archive;
    // Offset 16 is the lowest byte of the CRC-32: stored.bin fails its check and the search goes
    // on to packed.bin.
    patchCentral(wrongChecksum, "stored.bin", 16, 0x55);
    EXPECT_EQ(startingWith(wrongChecksum, "MZ").value().substr(0, 9), "MZ packed");

    std::string encrypted = archive;
    // Bit 0 of the flags at offset 8 marks a file as encrypted.
    patchCentral(encrypted, "stored.bin", 8, 0x01);
    EXPECT_EQ(startingWith(encrypted, "MZ").value().substr(0, 9), "MZ packed");

    std::string otherMethod = archive;
    patchCentral(otherMethod, "packed.bin", 10, 12);  // bzip2
    EXPECT_EQ(startingWith(otherMethod, "MZ packed"), std::nullopt);
}

TEST(ZipReaderTest, BytesThatAreNoArchiveAreRefused) {
    const std::string archive = pythonZip(MEMBERS);
    std::string damagedDirectory = archive;
    patchCentral(damagedDirectory, "readme.txt", 0, 'X');
    // Five bytes less leave the 22-byte end record incomplete. The X breaks a directory entry's
    // signature, which ends the whole search, where a wrong checksum costs one file.
    for (const std::string& bytes : {std::string(), std::string("MZ not a zip at all"),
                                     archive.substr(0, archive.size() - 5), damagedDirectory}) {
        EXPECT_THROW(startingWith(bytes, "MZ"), std::runtime_error);
    }
}

}  // namespace
}  // namespace velmor::host
