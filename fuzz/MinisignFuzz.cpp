// Minisign key and signature texts as they arrive from a manifest; no forged input may verify.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/update/Minisign.hpp"

namespace minisign = velmor::host::minisign;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    minisign::decodeBase64(text);
    try {
        minisign::parsePublicKey(text);
    } catch (const minisign::MinisignError&) {
    }
    try {
        const auto signature = minisign::parseSignature(text);
        // An all-zero key signs nothing: verification must refuse whatever the signature says.
        minisign::PublicKey key;
        key.keyId = signature.keyId;
        minisign::verify(key, signature, text);
        __builtin_trap();
    } catch (const minisign::MinisignError&) {
    }
    return 0;
}
