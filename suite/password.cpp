// Salted password hashes on libcrypt: crypt_gensalt_rn picks the method and a random salt,
// crypt_r hashes; comparison runs over the whole hash so its time does not depend on where
// the first difference lies. Scratch areas that held a password are wiped before returning.
#include "suite/password.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace suite {
namespace {

void wipe(void* p, std::size_t n) {
  volatile auto* b = static_cast<volatile unsigned char*>(p);
  while (n-- > 0) *b++ = 0;
}

// crypt_r with a heap scratch area (it is large); answers "" on failure.
std::string run_crypt(std::string_view password, const char* setting) {
  if (password.find('\0') != std::string_view::npos) return {};
  std::string phrase(password);
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  const char* out = crypt_r(phrase.c_str(), setting, data.get());
  std::string hash;
  if (out != nullptr && out[0] != '*') hash = out;
  wipe(phrase.data(), phrase.size());
  wipe(data.get(), sizeof(crypt_data));
  return hash;
}

}  // namespace

std::string hash_password(std::string_view password) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting) == nullptr) return {};
  return run_crypt(password, setting);
}

bool password_matches(std::string_view password, std::string_view hash) {
  if (hash.empty() || hash[0] != '$') return false;
  const std::string stored(hash);
  const std::string computed = run_crypt(password, stored.c_str());
  if (computed.size() != stored.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    diff |= static_cast<unsigned char>(computed[i] ^ stored[i]);
  }
  return diff == 0;
}

}  // namespace suite
