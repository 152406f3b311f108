#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor::test {

// What releasing needs, made for real at test time: a certificate authority and a server certificate
// for 127.0.0.1 (openssl), minisign key pairs (the minisign command), a small Debian package
// (dpkg-deb), and an HTTPS release server on 127.0.0.1 (tests/update/release_server.py) serving `root`.
class ReleaseKit {
public:
    ReleaseKit();

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& certificateAuthority() const { return ca_; }
    std::string url(const std::string& path) const;

    // The secret-key file of the key pair `name` (made on first use; no password).
    std::filesystem::path secretKey(const std::string& name = "release");
    // Base64 of the public-key file of the key pair `name` (made on first use).
    std::string publicKey(const std::string& name = "release");
    // Base64 of the minisign signature file for the served file `path`.
    std::string sign(const std::string& path, bool legacy = false, const std::string& name = "release");

    void put(const std::string& path, const std::string& bytes) const;
    std::string read(const std::string& path) const;
    // A minimal valid Debian package.
    const std::string& debianPackage() const { return deb_; }
    // A zip archive of the given served files, by their base names.
    void zip(const std::string& archive, const std::vector<std::string>& members) const;
    // The request log's lines: "path\tAccept\tUser-Agent".
    std::vector<std::string> requests() const;
    void clearRequests() const;

private:
    void makeKeyPair(const std::string& name) const;

    TempFolder work_;
    std::filesystem::path root_;
    std::filesystem::path ca_;
    std::string deb_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
};

// Runs a shell command; throws std::runtime_error when it fails.
void runCommand(const std::string& command);
std::string base64(const std::string& bytes);

}  // namespace velmor::test
