// Unit counting and the text functions built on it. Invalid UTF-8 is never rejected: each
// stray byte is a one-unit character, so nothing here fails on bad input.
#include "base/text.h"

namespace base {

namespace {

// Byte length of the UTF-8 sequence starting at s[i], or 1 for a byte that starts none.
size_t seq_len(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t min = 0;
  if (b < 0x80) return 1;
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
  if (i + n > s.size()) return 1;
  uint32_t cp = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  return n;
}

}  // namespace

int32_t gbk_len(std::string_view utf8) {
  int32_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = seq_len(utf8, i);
    units += n == 1 ? 1 : 2;
    i += n;
  }
  return units;
}

}  // namespace base
