// UTF-8 sequence checks: shortest form only, no surrogates, nothing above U+10FFFF.
#include "base/utf8.h"

#include <cassert>
#include <cstdint>

namespace base {

size_t utf8_char_len(std::string_view s, size_t i) {
  assert(i < s.size());
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t n = 0;
  uint32_t min = 0;
  if ((b & 0xE0) == 0xC0) {
    n = 2;
    min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    min = 0x10000;
  } else {
    return 1;
  }
  // A sequence cut short by the end of the text makes its lead byte a character of its own, and
  // the loop below never reads past the end.
  if (i + n > s.size()) return 1;
  // The shift leaves just the lead byte's payload bits: n = 3 gives the mask 0x0F, so E4 B8 AD
  // decodes to 0x4E2D.
  uint32_t cp = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The minimum rejects longer spellings: C0 80 decodes to 0, below 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  return n;
}

bool is_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8_char_len(s, i);
    // Length 1 means either ASCII or a stray byte; the high bit tells them apart.
    if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace base
