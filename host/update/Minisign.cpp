/*
 * Parses minisign key and signature files into fixed-size fields and checks signatures with
 * libsodium. Both parsers split the text into lines, decode a Base64 line to an exact length and
 * slice it into a two-letter tag, a key id and the key or signature bytes. verify compares the key
 * ids, checks the signature over the data or its hash, then checks the global signature over
 * signature and trusted comment. It returns normally only when all three hold.
 */
#include "host/update/Minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace velmor::host::minisign {

namespace {

// The trusted prefix includes its space because the text after it is signed byte for byte. The
// untrusted comment is not kept, so its prefix can be looser.
constexpr std::string_view UNTRUSTED_PREFIX = "untrusted comment:";
constexpr std::string_view TRUSTED_PREFIX = "trusted comment: ";

[[noreturn]] void invalidEncoding() {
    throw MinisignError(std::string(INVALID_ENCODING));
}

void requireSodium() {
    // sodium_init gives 0 the first time and 1 when already done, so repeated calls are fine and
    // only a negative value is a failure.
    if (sodium_init() < 0) throw MinisignError("the cryptography library could not start");
}

// The lines of a minisign file, without their line ends ("\n" or "\r\n"); a last empty line is dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The lines are views into `text`, which must outlive them. "a\r\nb\n" gives "a" and "b".
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The Base64 line decoded to exactly `size` bytes.
std::string decodeExactly(std::string_view line, std::size_t size) {
    auto bytes = decodeBase64(line);
    if (!bytes || bytes->size() != size) invalidEncoding();
    return std::move(*bytes);
}

// There is no length check: `bytes` must hold at least N, which the callers ensure by slicing what
// decodeExactly returned.
template <std::size_t N>
void copyInto(std::array<std::uint8_t, N>& target, std::string_view bytes) {
    std::memcpy(target.data(), bytes.data(), N);
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    requireSodium();
    // Four characters carry three bytes, and the extra three cover a remainder: 56 characters get
    // 45 bytes of room for at most 42.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium can stop at a foreign character and still report success, so
    // the decoding counts only if it reached the end of the text.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

PublicKey parsePublicKey(std::string_view text) {
    const auto lines = linesOf(text);
    if (lines.size() != 2 || !lines[0].starts_with(UNTRUSTED_PREFIX)) invalidEncoding();
    // 42 bytes: the tag, the 8-byte key id and the 32-byte key.
    const std::string bytes = decodeExactly(lines[1], 2 + 8 + 32);
    if (bytes.compare(0, 2, "Ed") != 0) invalidEncoding();
    PublicKey key;
    copyInto(key.keyId, std::string_view(bytes).substr(2, 8));
    copyInto(key.key, std::string_view(bytes).substr(10, 32));
    return key;
}

Signature parseSignature(std::string_view text) {
    const auto lines = linesOf(text);
    // The four lines are the untrusted comment, the signature, the trusted comment and the global
    // signature.
    if (lines.size() != 4 || !lines[0].starts_with(UNTRUSTED_PREFIX) ||
        !lines[2].starts_with(TRUSTED_PREFIX)) {
        invalidEncoding();
    }
    const std::string bytes = decodeExactly(lines[1], 2 + 8 + 64);
    Signature signature;
    // The tags differ only in the case of the second letter, so the comparison must stay
    // case-sensitive.
    if (bytes.compare(0, 2, "ED") == 0) {
        signature.prehashed = true;
    } else if (bytes.compare(0, 2, "Ed") == 0) {
        signature.prehashed = false;
    } else {
        invalidEncoding();
    }
    copyInto(signature.keyId, std::string_view(bytes).substr(2, 8));
    copyInto(signature.signature, std::string_view(bytes).substr(10, 64));
    signature.trustedComment = lines[2].substr(TRUSTED_PREFIX.size());
    copyInto(signature.globalSignature, decodeExactly(lines[3], 64));
    return signature;
}

void verify(const PublicKey& key, const Signature& signature, std::string_view data) {
    requireSodium();
    const auto fail = [] { throw MinisignError(std::string(VERIFICATION_FAILED)); };
    // A signature by another key stops here, with the same error as a failed check.
    if (key.keyId != signature.keyId) fail();

    // The largest hash size is 64 bytes, the 512 bits that prehashed signatures are made over.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    const auto* signedBytes = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t signedLength = data.size();
    if (signature.prehashed) {
        crypto_generichash(hash.data(), hash.size(), signedBytes, signedLength, nullptr, 0);
        signedBytes = hash.data();
        signedLength = hash.size();
    }
    if (crypto_sign_verify_detached(signature.signature.data(), signedBytes, signedLength, key.key.data()) !=
        0) {
        fail();
    }

    // The trusted comment is signed together with the signature, so neither can be swapped.
    std::string global(signature.signature.begin(), signature.signature.end());
    // The order matters: 64 raw signature bytes, then the comment without its prefix, so a 20-byte
    // comment gives 84 signed bytes.
    global += signature.trustedComment;
    if (crypto_sign_verify_detached(signature.globalSignature.data(),
                                    reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                                    key.key.data()) != 0) {
        fail();
    }
}

}  // namespace velmor::host::minisign
