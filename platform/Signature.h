// Detached Ed25519 signatures (OpenSSL): how the program tells an installer that its maker
// published from anything else.
#pragma once

#include <string>

namespace platform {

// The raw 32-byte public key of a setting: the base64 of the key itself, or of its DER form
// (the middle line of "openssl pkey -pubout"). Empty when the text is neither.
std::string DecodeEd25519PublicKey(const std::string& base64);
// Whether `signature` (64 raw bytes, as "openssl pkeyutl -sign -rawin" writes them) signs the
// whole file with the key. A missing file, a malformed key or signature is a failure.
bool VerifyEd25519File(const std::string& path, const std::string& signature, const std::string& publicKey);

}  // namespace platform
