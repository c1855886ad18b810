// The engine-neutral text forms of values and the conversions between them.
#include "database/value_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/ascii.h"

namespace db {
namespace {

// Turns values into the text stored in a database and back, and converts a held value to another
// type for a host variable. column_from_decl sorts a declared type into a kind and scale, and
// value_from_text later switches on that kind to build the value. Dates and times are first tried
// by a strict reader that checks eight bytes at once, and whatever it declines goes to a slower,
// more tolerant one. Decimals travel as whole units plus a scale, so they pass through text
// without binary rounding. Nothing here keeps state between calls.
bool has(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }
bool starts(const std::string& s, std::string_view w) { return s.rfind(w, 0) == 0; }

// The scale of "decimal(p,s)"; -1 (the stored value's own) for "decimal(p)" or "decimal",
// so no declaration without a scale rounds a value away.
int decl_scale(const std::string& d) {
  auto comma = d.find(',');
  if (comma == std::string::npos) return -1;
  // atoi stops at the closing bracket, so "decimal(10,2)" gives 2. The clamp ends at 18 because 10
  // to the 18th is the largest power of ten an int64_t holds.
  return std::clamp(std::atoi(d.c_str() + comma + 1), 0, 18);
}

// Reads two digits at `at`, or answers -1 when either is not a digit or the text ends too early,
// so callers may probe past the end.
int two(std::string_view s, size_t at) {
  if (at + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[at])) ||
      !std::isdigit(static_cast<unsigned char>(s[at + 1])))
    return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

bool parse_time_at(std::string_view s, size_t at, base::Time& t) {
  int h = two(s, at), m = two(s, at + 3), sec = two(s, at + 6);
  // The digit tests come first: once `sec` is not negative the text reaches at least `at` + 8,
  // which makes the separator reads in range. `t` is written only after every check, so a refused
  // text leaves it as it was.
  if (h < 0 || m < 0 || sec < 0 || s[at + 2] != ':' || s[at + 5] != ':') return false;
  if (h > 23 || m > 59 || sec > 59) return false;
  t.hour = static_cast<uint8_t>(h);
  t.minute = static_cast<uint8_t>(m);
  t.second = static_cast<uint8_t>(sec);
  t.microsecond = 0;
  size_t p = at + 8;
  if (p < s.size() && s[p] == '.') {
    int us = 0, digits = 0;
    for (++p; p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])); ++p) {
      // Digits past the sixth are skipped, not rounded, and fewer than six are padded afterwards:
      // ".5" becomes 500000 and ".1234567" becomes 123456.
      if (digits < 6) {
        us = us * 10 + (s[p] - '0');
        ++digits;
      }
    }
    while (digits++ < 6) us *= 10;
    t.microsecond = us;
  }
  return true;
}

// A whole number as the engines write it, the server's booleans being "t" and "f".
int64_t whole_of(std::string_view s) {
  if (!s.empty() && s[0] == 't') return 1;
  if (!s.empty() && s[0] == 'f') return 0;
  return std::strtoll(s.data(), nullptr, 10);
}

}  // namespace

// Zero or a negative `n` gives 1; 18 is the highest power that fits.
int64_t pow10(int n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

base::Decimal decimal_from_double(double d, int scale) {
  // A negative scale means the number's own: 15 significant digits hide binary noise, so 0.1 + 0.2
  // prints as "0.3" and becomes 3 units at scale 1. Large values print with an exponent, which
  // parse_decimal refuses; 1e15 prints as "1e+15" and so takes the scale 0 path below.
  if (scale < 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    base::Decimal out;
    if (parse_decimal(buf, out)) return out;
    scale = 0;
  }
  return base::Decimal{static_cast<int64_t>(std::llround(d * static_cast<double>(pow10(scale)))),
                       static_cast<uint8_t>(scale)};
}

Column column_from_decl(std::string name, std::string declared) {
  Column c;
  c.name = std::move(name);
  c.declared = std::move(declared);
  std::string d = base::lowered(c.declared);
  c.typed = true;
  // The order of these tests decides the kind, as many names contain others. "datetime" and
  // "timestamp" must be caught before the "date" and "time" prefixes, and "smallint" before the
  // plain "int" that it contains. An empty or unrecognised declaration leaves `typed` false.
  if (d.empty()) {
    c.typed = false;
  } else if (has(d, "char") || has(d, "text") || has(d, "clob") || has(d, "string")) {
    c.kind = base::Kind::String;
  } else if (has(d, "datetime") || has(d, "timestamp")) {
    c.kind = base::Kind::DateTime;
  } else if (starts(d, "date")) {
    c.kind = base::Kind::Date;
  } else if (starts(d, "time")) {
    c.kind = base::Kind::Time;
  } else if (has(d, "smallint") || has(d, "tinyint")) {
    c.kind = base::Kind::Integer;
  } else if (has(d, "int") || starts(d, "long")) {
    c.kind = base::Kind::Long;
  } else if (has(d, "dec") || has(d, "numeric") || has(d, "money")) {
    c.kind = base::Kind::Decimal;
    c.scale = decl_scale(d);
  } else if (has(d, "number") || has(d, "double") || has(d, "float") || has(d, "real")) {
    c.kind = base::Kind::Double;
  } else if (starts(d, "bit") || starts(d, "bool")) {
    c.kind = base::Kind::Boolean;
  } else if (has(d, "blob") || has(d, "image") || has(d, "binary")) {
    c.kind = base::Kind::Blob;
  } else {
    c.typed = false;
  }
  return c;
}

std::string decimal_text(const base::Decimal& d) {
  bool neg = d.units < 0;
  // Negating in unsigned arithmetic keeps the lowest int64_t value defined, which has no positive
  // counterpart.
  uint64_t u = neg ? 0 - static_cast<uint64_t>(d.units) : static_cast<uint64_t>(d.units);
  std::string digits = std::to_string(u);
  if (d.scale > 0) {
    // Pads so that one digit always stands before the point: -5 units at scale 2 go from "5" to
    // "005", then "0.05", and come back as "-0.05".
    if (digits.size() <= d.scale) digits.insert(0, d.scale + 1 - digits.size(), '0');
    digits.insert(digits.size() - d.scale, ".");
  }
  return neg ? "-" + digits : digits;
}

std::string date_text(const base::Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string time_text(const base::Time& t) {
  char buf[32];
  // The fraction appears only when it is not zero, so whole seconds keep the fixed 19-character
  // datetime form.
  if (t.microsecond != 0)
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", t.hour, t.minute, t.second,
                  static_cast<int>(t.microsecond));
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

std::string datetime_text(const base::DateTime& dt) {
  return date_text(dt.date) + " " + time_text(dt.time);
}

namespace {

// A digit's value; above 9 for any other byte.
unsigned digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0'); }

// The two digits at `p` as a number; above 99 when either is not a digit.
unsigned two_at(const char* p) {
  const unsigned hi = digit(p[0]), lo = digit(p[1]);
  return hi > 9 || lo > 9 ? 100 : hi * 10 + lo;
}

// Eight bytes of text read at once: the bytes `digits` marks must be digits and the others
// must be `seps`. Then `pairs` holds in its byte k the number the digits at k and k + 1 make.
[[gnu::always_inline]] inline bool eight(const char* p, uint64_t digits, uint64_t seps,
                                         uint64_t& pairs) {
  constexpr uint64_t kZeros = 0x3030303030303030, kHigh = 0xF0F0F0F0F0F0F0F0;
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  // Separator bytes are replaced by '0' so that one test covers all eight. A high nibble of 3
  // admits 0x30 to 0x3F, and adding 6 pushes 0x3A to 0x3F out of that range, leaving just the
  // digits.
  const uint64_t d = (w & digits) | (kZeros & ~digits);
  if ((w & ~digits) != seps || (d & kHigh) != kZeros ||
      ((d + 0x0606060606060606) & kHigh) != kZeros)
    return false;
  const uint64_t x = d - kZeros;
  // Each byte is at most 9, so 9 * 10 + 9 = 99 still fits and nothing carries into a neighbour.
  // For "2024-05-", byte 0 becomes 20, byte 2 becomes 24 and byte 5 becomes 5; the bytes between
  // hold pairs nobody reads.
  pairs = x * 10 + (x >> 8);
  return true;
}

unsigned byte_at(uint64_t w, int k) { return static_cast<unsigned>(w >> (8 * k)) & 0xFF; }

// "YYYY-MM-DD" at `p`, a valid date as the engines write it. Every other text is left to the
// general reading, so this never has to decide what a near miss means.
[[gnu::always_inline]] inline bool exact_date(const char* p, base::Date& d) {
  uint64_t w;
  // The masks are written for little-endian order, so the lowest byte is the first character and
  // the dashes sit in bytes 4 and 7. The caller must supply ten readable bytes, as the day is read
  // separately after these eight.
  if (!eight(p, 0x00FFFF00FFFFFFFF, 0x2D00002D00000000, w)) return false;  // "YYYY-MM-"
  const unsigned y = byte_at(w, 0) * 100 + byte_at(w, 2), m = byte_at(w, 5), day = two_at(p + 8);
  // The subtraction is unsigned, so a month or day of 0 wraps to a huge number and fails the same
  // test as one too large. A day that is not digits arrives as 100 and fails too.
  if (y == 0 || m - 1 > 11 || day - 1 > 30) return false;
  d = base::Date(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
  return true;
}

// "HH:MM:SS" with up to six decimals of a second, from `p` to `end`; as exact_date.
[[gnu::always_inline]] inline bool exact_time(const char* p, const char* end, base::Time& t) {
  uint64_t w;
  if (!eight(p, 0xFFFF00FFFF00FFFF, 0x00003A00003A0000, w)) return false;  // "HH:MM:SS"
  const unsigned h = byte_at(w, 0), m = byte_at(w, 3), sec = byte_at(w, 6);
  if (h > 23 || m > 59 || sec > 59) return false;
  int32_t us = 0;
  const char* q = p + 8;
  if (q != end) {
    // Indexed by the number of decimals, to bring them to microseconds: ".25" has two, so 25 *
    // 10000 = 250000. Entry 0 only fills the place, since a point without decimals is refused.
    static constexpr int32_t kScale[] = {1, 100000, 10000, 1000, 100, 10, 1};
    const auto n = end - q - 1;  // decimals
    if (*q != '.' || n < 1 || n > 6) return false;
    for (++q; q != end; ++q) {
      const unsigned dg = digit(*q);
      if (dg > 9) return false;
      us = us * 10 + static_cast<int32_t>(dg);
    }
    us *= kScale[n];
  }
  t = base::Time(static_cast<int>(h), static_cast<int>(m), static_cast<int>(sec), us);
  return true;
}

base::DateTime parse_datetime_general(std::string_view s) {
  base::DateTime dt;
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
    int hi = two(s, 0), lo = two(s, 2);
    int y = hi < 0 || lo < 0 ? -1 : hi * 100 + lo;
    int m = two(s, 5), d = two(s, 8);
    // A date out of range gives the default datetime and drops any time that follows.
    if (y <= 0 || m < 1 || m > 12 || d < 1 || d > 31) return {};
    dt.date = {static_cast<int16_t>(y), static_cast<uint8_t>(m), static_cast<uint8_t>(d)};
    // A bad time keeps the date and falls back to the default time. Text shorter than 19
    // characters, such as "2024-05-17 10:30", has its time ignored altogether.
    if (s.size() >= 19 && (s[10] == ' ' || s[10] == 'T') && !parse_time_at(s, 11, dt.time))
      dt.time = {};
    return dt;
  }
  if (s.size() >= 8 && s[2] == ':') parse_time_at(s, 0, dt.time);
  return dt;
}

// The engines' own forms, read first: a retrieve reads them by the thousand.
[[gnu::always_inline]] inline bool exact_datetime(std::string_view s, base::DateTime& dt) {
  const char* p = s.data();
  const char* end = p + s.size();
  // the eight-byte reads take the first character as the lowest byte
  if constexpr (std::endian::native == std::endian::little) {
    // The length picks the form, which also guarantees the bytes the readers fetch. A false answer
    // may leave `dt` with its date already set, so callers must not use it then. On a big-endian
    // machine this always declines.
    if (s.size() >= 19)
      return p[10] == ' ' && exact_date(p, dt.date) && exact_time(p + 11, end, dt.time);
    if (s.size() == 10) return exact_date(p, dt.date);
    if (s.size() == 8) return exact_time(p, end, dt.time);
  }
  return false;
}

}  // namespace

base::DateTime parse_datetime(std::string_view s) {
  base::DateTime dt;
  // The general reader starts from a fresh value, so a half-filled `dt` from the first attempt
  // never shows through.
  return exact_datetime(s, dt) ? dt : parse_datetime_general(s);
}

bool parse_decimal(std::string_view s, base::Decimal& out) {
  size_t p = 0;
  while (p < s.size() && s[p] == ' ') ++p;
  bool neg = false;
  if (p < s.size() && (s[p] == '-' || s[p] == '+')) neg = s[p++] == '-';
  __int128 units = 0;
  int scale = 0, digits = 0;
  bool frac = false;
  for (; p < s.size(); ++p) {
    char c = s[p];
    if (c == '.' && !frac) {
      frac = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Tested before multiplying, so an overlong run of digits is refused while `units` is still
    // small.
    if (units > INT64_MAX / 10) return false;
    units = units * 10 + (c - '0');
    ++digits;
    if (frac) ++scale;
  }
  while (p < s.size() && s[p] == ' ') ++p;
  // Leftover characters refuse the whole text, so "1e5" fails. ".5" and "5." are both accepted,
  // and "1.50" keeps its trailing zero as 150 units at scale 2. `out` is untouched on failure.
  if (digits == 0 || p != s.size() || scale > 18) return false;
  out = base::Decimal{static_cast<int64_t>(neg ? -units : units), static_cast<uint8_t>(scale)};
  return true;
}

base::Decimal rescale(base::Decimal d, int scale) {
  while (d.scale < scale) {
    d.units *= 10;
    ++d.scale;
  }
  while (d.scale > scale) {
    // Rounds half away from zero.
    int64_t rem = d.units % 10;
    d.units /= 10;
    // The remainder carries the sign of the units, hence two tests: 25 at scale 1 becomes 3, and
    // -25 becomes -3.
    if (rem >= 5) ++d.units;
    if (rem <= -5) --d.units;
    --d.scale;
  }
  return d;
}

int64_t value_to_int(const base::Value& v) {
  switch (v.kind()) {
    case base::Kind::String:
      return std::strtoll(v.text().c_str(), nullptr, 10);
    case base::Kind::Double:
      // A double drops its fraction here, while a decimal is rounded: 2.9 as a double gives 2, and
      // 2.5 as a decimal gives 3.
      return static_cast<int64_t>(v.real());
    case base::Kind::Decimal:
      return rescale(v.decimal(), 0).units;
    default:
      return v.whole();
  }
}

double value_to_double(const base::Value& v) {
  if (v.kind() == base::Kind::String) return std::strtod(v.text().c_str(), nullptr);
  return v.real();
}

base::Decimal value_to_decimal(const base::Value& v) {
  switch (v.kind()) {
    case base::Kind::String: {
      base::Decimal d;
      // Text that is not a number becomes the default decimal, with no error reported.
      return parse_decimal(v.text(), d) ? d : base::Decimal{};
    }
    case base::Kind::Double:
      return decimal_from_double(v.real(), -1);
    default:
      return v.decimal();
  }
}

std::string value_to_text(const base::Value& v) {
  // A null comes out like an empty string, so a caller that must tell them apart checks for null
  // beforehand.
  if (v.is_null()) return "";
  switch (v.kind()) {
    case base::Kind::String:
      return v.text();
    case base::Kind::Integer:
    case base::Kind::Long:
    case base::Kind::Boolean:
      return std::to_string(v.whole());
    case base::Kind::Double: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.15g", v.real());
      return buf;
    }
    case base::Kind::Decimal:
      return decimal_text(v.decimal());
    case base::Kind::Date:
      return date_text(v.date());
    case base::Kind::Time:
      return time_text(v.time());
    case base::Kind::DateTime:
      return datetime_text(v.datetime());
    case base::Kind::Blob:
      return std::string(v.blob().begin(), v.blob().end());
  }
  return "";
}

base::DateTime value_to_datetime(const base::Value& v) {
  if (v.kind() == base::Kind::String) return parse_datetime(v.text());
  return v.datetime();
}

void datetime_from_text(std::string_view text, base::Kind kind, base::Value& out) {
  base::DateTime dt;
  // The whole text is read whatever the kind, then only the wanted part is kept, so a Date column
  // holding a full datetime loses its time of day.
  if (!exact_datetime(text, dt)) dt = parse_datetime_general(text);
  if (kind == base::Kind::DateTime)
    out = base::Value(dt);
  else if (kind == base::Kind::Date)
    out = base::Value(dt.date);
  else
    out = base::Value(dt.time);
}

// Switches on `kind` alone and does not look at `typed`, so untyped columns are the caller's to
// handle. Number kinds are read with strtoll and strtod, which ignore the view's length; the text
// must therefore be followed by a terminator.
void value_from_text(std::string_view text, const Column& c, base::Value& out) {
  switch (c.kind) {
    case base::Kind::String:
      out.assign_text(text);
      return;
    case base::Kind::Integer:
      out = base::Value(static_cast<int16_t>(whole_of(text)));
      return;
    case base::Kind::Long:
      out = base::Value(static_cast<int32_t>(whole_of(text)));
      return;
    case base::Kind::Boolean:
      out = base::Value(whole_of(text) != 0);
      return;
    case base::Kind::Double:
      out = base::Value(std::strtod(text.data(), nullptr));
      return;
    case base::Kind::Decimal: {
      base::Decimal d;
      if (!parse_decimal(text, d)) d = {};
      // A negative scale keeps the digits as stored; with scale 3, "1.5" becomes 1500 units.
      out = base::Value(c.scale < 0 ? d : rescale(d, c.scale));
      return;
    }
    case base::Kind::Date:
    case base::Kind::Time:
    case base::Kind::DateTime:
      datetime_from_text(text, c.kind, out);
      return;
    case base::Kind::Blob:
      out = base::Value(base::Blob(text.begin(), text.end()));
      return;
  }
}

}  // namespace db
