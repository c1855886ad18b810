// Salted password hashes through libcrypt (yescrypt), and random passwords from the kernel.
#include "password/password.h"

#include <crypt.h>
#include <sys/random.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace pw {
namespace {

// crypt_r's work area is large; keep it off the stack and wipe it after use, since it
// holds the password.
struct CryptArea {
  std::unique_ptr<crypt_data> d = std::make_unique<crypt_data>();
  CryptArea() { std::memset(d.get(), 0, sizeof(crypt_data)); }
  ~CryptArea() { explicit_bzero(d.get(), sizeof(crypt_data)); }
};

void random_bytes(unsigned char* out, size_t n) {
  while (n > 0) {
    ssize_t got = getrandom(out, n, 0);
    if (got < 0) throw std::runtime_error("no random bytes from the kernel");
    out += got;
    n -= static_cast<size_t>(got);
  }
}

}  // namespace

std::string hash_password(std::string_view password) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt) == nullptr)
    throw std::runtime_error("libcrypt could not make a yescrypt salt");
  std::string pw(password);
  CryptArea area;
  const char* h = crypt_r(pw.c_str(), salt, area.d.get());
  explicit_bzero(pw.data(), pw.size());
  // Failures answer null or a text starting with '*', which no real hash does.
  if (h == nullptr || h[0] == '*') throw std::runtime_error("libcrypt could not hash");
  return h;
}

bool check_password(std::string_view password, std::string_view hash) {
  if (hash.empty() || hash[0] != '$') return false;
  std::string pw(password);
  std::string setting(hash);
  CryptArea area;
  const char* h = crypt_r(pw.c_str(), setting.c_str(), area.d.get());
  explicit_bzero(pw.data(), pw.size());
  if (h == nullptr || h[0] == '*' || std::strlen(h) != hash.size()) return false;
  // Compare in constant time so the answer's timing says nothing about the hash.
  unsigned char diff = 0;
  for (size_t i = 0; i < hash.size(); ++i) diff |= static_cast<unsigned char>(h[i] ^ hash[i]);
  return diff == 0;
}

std::string generate_password() {
  static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  constexpr unsigned kSize = sizeof kAlphabet - 1;
  std::string out;
  while (out.size() < 16) {
    unsigned char b;
    random_bytes(&b, 1);
    // Reject the top of the byte range so every letter is equally likely.
    if (b >= 256 - 256 % kSize) continue;
    out += kAlphabet[b % kSize];
  }
  return out;
}

}  // namespace pw
