#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Minisign public keys and signatures (Ed25519; "ED" signatures sign the BLAKE2b-512 hash of the data,
// legacy "Ed" ones the data itself) and their verification.
namespace velmor::host::minisign {

// Every failure of parsing or verification; the text is what the user is told.
class MinisignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view INVALID_ENCODING = "Invalid encoding in minisign data";
inline constexpr std::string_view VERIFICATION_FAILED = "The signature verification failed";

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
    KeyId keyId{};
    std::array<std::uint8_t, 32> key{};
};

struct Signature {
    bool prehashed = true;
    KeyId keyId{};
    std::array<std::uint8_t, 64> signature{};
    std::string trustedComment;  // the text after "trusted comment: "
    std::array<std::uint8_t, 64> globalSignature{};
};

// Standard Base64 with padding; nothing when `text` is not that.
std::optional<std::string> decodeBase64(std::string_view text);

// The text of a public-key file or a signature file. Throw MinisignError(INVALID_ENCODING).
PublicKey parsePublicKey(std::string_view text);
Signature parseSignature(std::string_view text);

// Throws MinisignError(VERIFICATION_FAILED) unless `signature` was made for `data` by the secret key of
// `key`, trusted comment included.
void verify(const PublicKey& key, const Signature& signature, std::string_view data);

}  // namespace velmor::host::minisign
