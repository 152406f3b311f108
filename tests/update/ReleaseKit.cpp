/*
 * Builds a working release site in a temporary folder: the constructor makes the certificates and
 * the package, then starts the HTTPS server and waits for its port. Tests then put files under
 * root_, sign them and read back the server's request log. Keys and certificates stay in work_,
 * outside the served folder. openssl, dpkg-deb, python3 and minisign must be on PATH, and a step
 * that fails throws.
 */
#include "tests/update/ReleaseKit.hpp"

#include <sodium.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace velmor::test {

namespace {

// Keeps spaces and $ literal in a shell command, for paths that hold no single quote themselves.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string contents(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path.string());
    return std::move(*bytes);
}

}  // namespace

void runCommand(const std::string& command) {
    // The tools' output is dropped, so the exception carries the command for running it by hand.
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

std::string base64(const std::string& bytes) {
    // The length macro counts the terminating zero: 3 bytes need 4 characters + 1 = 5, cut back to
    // 4 below.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

// work_ is declared before root_ and ca_, so the folder exists when their paths are built from it.
ReleaseKit::ReleaseKit() : root_(work_.path() / "served"), ca_(work_.path() / "ca.pem") {
    std::filesystem::create_directories(root_);
    const auto w = [this](const char* name) { return quoted(work_.path() / name); };
    // -nodes leaves the private keys unencrypted, so openssl does not stop to ask for a
    // passphrase.
    const std::string ecKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    runCommand("openssl req -x509 " + ecKey + " -keyout " + w("ca.key") + " -out " + w("ca.pem") +
               " -days 2 -subj '/CN=Velmor Test CA' -addext 'basicConstraints=critical,CA:TRUE'" +
               " -addext 'keyUsage=critical,keyCertSign,cRLSign'");
    // Clients match the address they connect to against subjectAltName, so the IP has to be listed
    // there. The file must be written before the signing step that reads it.
    writeFile(work_.path() / "server.ext",
              "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "extendedKeyUsage=serverAuth\n");
    runCommand("openssl req " + ecKey + " -keyout " + w("server.key") + " -out " + w("server.csr") +
               " -subj '/CN=127.0.0.1'");
    runCommand("openssl x509 -req -in " + w("server.csr") + " -CA " + w("ca.pem") + " -CAkey " + w("ca.key") +
               " -CAcreateserial -days 2 -extfile " + w("server.ext") + " -out " + w("server.pem"));

    writeFile(work_.path() / "deb" / "DEBIAN" / "control",
              "Package: velmor-update-test\nVersion: 0.2.0\nArchitecture: all\n"
              "Maintainer: Velmor tests <tests@velmor.invalid>\nDescription: update test package\n");
    writeFile(work_.path() / "deb" / "usr" / "share" / "doc" / "velmor-update-test" / "note", "test\n");
    // --root-owner-group records root as the files' owner without the build having to run as root.
    runCommand("dpkg-deb --root-owner-group --build " + w("deb") + " " + w("test.deb"));
    deb_ = contents(work_.path() / "test.deb");

    // server_ is declared after work_, so it is destroyed before the folder it serves from.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "python3", VELMOR_SOURCE_DIR "/tests/update/release_server.py", root_.string(),
        (work_.path() / "server.pem").string(), (work_.path() / "server.key").string()});
    const auto ready = server_->nextLine("port ", std::chrono::seconds(20));
    if (!ready) throw std::runtime_error("the release server did not start");
    // Skips the 5 characters of "port ": "port 43210" gives 43210.
    port_ = std::stoi(ready->substr(5));
}

std::string ReleaseKit::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void ReleaseKit::makeKeyPair(const std::string& name) const {
    // An existing pair is kept, so signatures made earlier still match the public key handed out
    // later.
    if (std::filesystem::exists(work_.path() / (name + ".pub"))) return;
    runCommand("minisign -G -W -p " + quoted(work_.path() / (name + ".pub")) + " -s " +
               quoted(work_.path() / (name + ".key")));
}

std::filesystem::path ReleaseKit::secretKey(const std::string& name) {
    makeKeyPair(name);
    return work_.path() / (name + ".key");
}

std::string ReleaseKit::publicKey(const std::string& name) {
    makeKeyPair(name);
    return base64(contents(work_.path() / (name + ".pub")));
}

std::string ReleaseKit::sign(const std::string& path, bool legacy, const std::string& name) {
    makeKeyPair(name);
    // All signatures share this one file, so its contents are read back before the next call
    // replaces them. A signature covers the served file as it is now; after another put() to the
    // same path, sign again.
    const auto signature = work_.path() / "last.minisig";
    runCommand("minisign -S " + std::string(legacy ? "-l " : "") + "-s " +
               quoted(work_.path() / (name + ".key")) + " -x " + quoted(signature) + " -m " +
               quoted(root_ / path));
    return base64(contents(signature));
}

void ReleaseKit::put(const std::string& path, const std::string& bytes) const {
    writeFile(root_ / path, bytes);
}

std::string ReleaseKit::read(const std::string& path) const {
    return contents(root_ / path);
}

void ReleaseKit::zip(const std::string& archive, const std::vector<std::string>& members) const {
    // The Python code stands in single quotes for the shell, so it uses double quotes inside.
    // argv[1] is the archive and the rest are its members, stored without folders: "a/b.txt"
    // becomes "b.txt".
    std::string command =
        "python3 -c 'import os, sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], \"w\", "
        "zipfile.ZIP_DEFLATED) as z:\n    [z.write(m, os.path.basename(m)) for m in sys.argv[2:]]' " +
        quoted(root_ / archive);
    for (const auto& member : members) command += " " + quoted(root_ / member);
    runCommand(command);
}

std::vector<std::string> ReleaseKit::requests() const {
    std::vector<std::string> lines;
    // With no log yet the stream fails to open and the result is an empty list.
    std::ifstream log(root_ / "requests.log");
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

void ReleaseKit::clearRequests() const {
    // Removing a log that does not exist is not an error, so this may be called before the first
    // request.
    std::filesystem::remove(root_ / "requests.log");
}

}  // namespace velmor::test
