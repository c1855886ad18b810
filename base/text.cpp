// The unit-counting text functions. Every cut is made on a character boundary found by
// walking the text from its start, so invalid UTF-8 bytes stay whole one-unit characters.
#include "base/text.h"

#include <algorithm>
#include <string>

#include "base/ascii.h"
#include "base/utf8.h"

namespace base {

namespace {

// A stray byte is one unit, like an ASCII character.
int32_t width(size_t n) { return n == 1 ? 1 : 2; }

// Byte range [begin, end) of the characters lying wholly within units [first, first + count)
// counted from 0. `begin` is the first character starting at or after `first`, so a range
// that holds no character still marks where it would be.
struct ByteRange {
  size_t begin;
  size_t end;
};

ByteRange unit_range(std::string_view s, int64_t first, int64_t count) {
  const int64_t last = first + count;
  size_t i = 0;
  int64_t unit = 0;
  while (i < s.size() && unit < first) {
    const size_t n = utf8_char_len(s, i);
    unit += width(n);
    i += n;
  }
  ByteRange r{i, i};
  while (r.end < s.size()) {
    const size_t n = utf8_char_len(s, r.end);
    const int32_t w = width(n);
    if (unit + w > last) break;
    unit += w;
    r.end += n;
  }
  return r;
}

// Unit position (from 1) of the character boundary at byte b, or 0 when b is none.
int32_t unit_at(std::string_view s, size_t b) {
  int32_t unit = 0;
  size_t i = 0;
  while (i < b) {
    const size_t n = utf8_char_len(s, i);
    unit += width(n);
    i += n;
  }
  return i == b ? unit + 1 : 0;
}

bool is_blank(char c) { return c == ' '; }

}  // namespace

int32_t gbk_len(std::string_view utf8) {
  int32_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = utf8_char_len(utf8, i);
    units += width(n);
    i += n;
  }
  return units;
}

int32_t Len(const Str& s) { return gbk_len(s.str()); }

Str Left(const Str& s, int32_t n) {
  if (s.is_null()) return s;
  if (n <= 0) return Str();
  const auto r = unit_range(s.str(), 0, n);
  return Str(s.str().substr(0, r.end));
}

Str Right(const Str& s, int32_t n) {
  if (s.is_null()) return s;
  if (n <= 0) return Str();
  const int64_t total = Len(s);
  const int64_t first = std::max<int64_t>(0, total - n);
  const auto r = unit_range(s.str(), first, total - first);
  return Str(s.str().substr(r.begin, r.end - r.begin));
}

Str Mid(const Str& s, int32_t start, int32_t length) {
  if (s.is_null()) return s;
  if (start < 1 || length <= 0) return Str();
  const auto r = unit_range(s.str(), start - 1, length);
  return Str(s.str().substr(r.begin, r.end - r.begin));
}

int32_t Pos(const Str& s, const Str& find, int32_t start) {
  if (s.is_null() || find.is_null() || find.str().empty()) return 0;
  const std::string& t = s.str();
  size_t b = unit_range(t, std::max(start, 1) - 1, 0).begin;
  while ((b = t.find(find.str(), b)) != std::string::npos) {
    if (const int32_t p = unit_at(t, b)) return p;
    ++b;  // matched inside a character
  }
  return 0;
}

int32_t LastPos(const Str& s, const Str& find) {
  if (s.is_null() || find.is_null() || find.str().empty()) return 0;
  const std::string& t = s.str();
  size_t b = t.size();
  while (b > 0 && (b = t.rfind(find.str(), b - 1)) != std::string::npos) {
    if (const int32_t p = unit_at(t, b)) return p;
  }
  return 0;
}

Str Trim(const Str& s) { return RightTrim(LeftTrim(s)); }

Str LeftTrim(const Str& s) {
  if (s.is_null()) return s;
  const std::string& t = s.str();
  size_t i = 0;
  while (i < t.size() && is_blank(t[i])) ++i;
  return Str(t.substr(i));
}

Str RightTrim(const Str& s) {
  if (s.is_null()) return s;
  const std::string& t = s.str();
  size_t n = t.size();
  while (n > 0 && is_blank(t[n - 1])) --n;
  return Str(t.substr(0, n));
}

std::string_view trimmed(std::string_view s, std::string_view set) {
  const size_t first = s.find_first_not_of(set);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(set) - first + 1);
}

Str Upper(const Str& s) {
  if (s.is_null()) return s;
  std::string t = s.str();
  for (char& c : t) c = ascii_upper(c);
  return Str(std::move(t));
}

Str Lower(const Str& s) {
  if (s.is_null()) return s;
  return Str(lowered(s.str()));
}

Str Fill(const Str& chars, int32_t n) {
  if (chars.is_null()) return chars;
  const std::string& c = chars.str();
  if (n <= 0 || c.empty()) return Str();
  const int32_t w = gbk_len(c);
  std::string out;
  int32_t units = 0;
  for (; units + w <= n; units += w) out += c;
  return Str(out + c.substr(0, unit_range(c, 0, n - units).end));
}

Str Space(int32_t n) { return Str(std::string(std::max(n, 0), ' ')); }

Str Replace(const Str& s, int32_t start, int32_t n, const Str& with) {
  if (s.is_null() || with.is_null()) return Str::null();
  const std::string& t = s.str();
  const auto r = unit_range(t, std::max(start, 1) - 1, std::max(n, 0));
  return Str(t.substr(0, r.begin) + with.str() + t.substr(r.end));
}

}  // namespace base
