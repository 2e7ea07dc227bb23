#include "platform/Signature.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

// The DER prefix of an Ed25519 SubjectPublicKeyInfo; the 32 key bytes follow it.
constexpr unsigned char kSpkiPrefix[] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03, 0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};

std::string Base64Decode(const std::string& text) {
  std::string clean;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
  if (clean.empty() || clean.size() % 4 != 0) return {};
  std::vector<unsigned char> out(clean.size() / 4 * 3 + 1);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) return {};
  std::size_t size = static_cast<std::size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (clean.size() >= 1 && clean[clean.size() - 1] == '=') --size;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') --size;
  return std::string(reinterpret_cast<const char*>(out.data()), size);
}

}  // namespace

std::string DecodeEd25519PublicKey(const std::string& base64) {
  const std::string bytes = Base64Decode(base64);
  if (bytes.size() == 32) return bytes;
  if (bytes.size() == sizeof kSpkiPrefix + 32 && bytes.compare(0, sizeof kSpkiPrefix,
                                                               reinterpret_cast<const char*>(kSpkiPrefix),
                                                               sizeof kSpkiPrefix) == 0)
    return bytes.substr(sizeof kSpkiPrefix);
  return {};
}

bool VerifyEd25519File(const std::string& path, const std::string& signature, const std::string& publicKey) {
  if (signature.size() != 64 || publicKey.size() != 32) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Ed25519 signs the message whole: the file is mapped, not copied.
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  void* data = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  ::close(fd);
  if (size > 0 && data == MAP_FAILED) return false;
  static const unsigned char kEmpty = 0;
  const unsigned char* message = size > 0 ? static_cast<const unsigned char*>(data) : &kEmpty;

  bool valid = false;
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                              reinterpret_cast<const unsigned char*>(publicKey.data()), 32);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (key && ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1)
    valid = EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), 64, message, size) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  if (size > 0) ::munmap(data, size);
  return valid;
}

}  // namespace platform
