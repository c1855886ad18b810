// Text ⇄ value conversions and the text constructors of Date and Time. Parsing never
// depends on the C locale (a display library may switch it), so numbers go through
// std::from_chars / std::to_chars and hand-written digit loops only.
#include "base/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace base {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Moves `i` past the run of digits and answers that run as a view into `s`. The view is empty, and
// `i` stays put, when no digit is there.
std::string_view digits_at(std::string_view s, size_t& i) {
  const size_t from = i;
  while (i < s.size() && digit(s[i])) ++i;
  return s.substr(from, i - from);
}

// A text of the strict number spelling, split into its parts.
struct NumberText {
  bool negative = false;
  std::string_view whole;  // may be empty (".5")
  std::string_view fraction;
  bool has_point = false;
};

// Reads sign, digits, point and digits in that order. "5.", ".5" and "+3" pass; ".", "-", "1e5"
// and "1 2" are refused.
std::optional<NumberText> parse_number(std::string_view s) {
  s = trimmed(s);
  NumberText n;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) n.negative = s[i++] == '-';
  n.whole = digits_at(s, i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    n.has_point = true;
    n.fraction = digits_at(s, i);
  }
  // Anything left after the last digit refuses the text, and so does a sign or point without a
  // digit on either side.
  if (i != s.size() || (n.whole.empty() && n.fraction.empty())) return std::nullopt;
  return n;
}

// The whole number's low 64 bits: unsigned arithmetic wraps exactly as the width requires.
std::optional<uint64_t> parse_whole_bits(std::string_view s) {
  auto n = parse_number(s);
  // A point refuses the text even when nothing but zeros follows it, so "12.0" is no whole number
  // here and Integer() and Long() answer 0 for it.
  if (!n || n->has_point) return std::nullopt;
  uint64_t bits = 0;
  for (char c : n->whole) bits = bits * 10 + static_cast<uint64_t>(c - '0');
  return n->negative ? 0 - bits : bits;
}

// `m` must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int days_in_month(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Expects digits and nothing else, few enough for an int; the callers here pass at most six. An
// empty text gives 0.
int number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// True for an empty text, which parse_time_exact relies on when no fraction is given.
bool all_digits(std::string_view s) {
  for (char c : s)
    if (!digit(c)) return false;
  return true;
}

// Exactly "yyyy/mm/dd" or "yyyy-mm-dd", a real day of the years 1 to 9999.
std::optional<Date> parse_date_exact(std::string_view s) {
  // The length is tested first so that the fixed positions exist. Both separators must be the
  // same: "2024-01/02" is refused.
  if (s.size() != 10 || (s[4] != '/' && s[4] != '-') || s[7] != s[4]) return std::nullopt;
  const auto ys = s.substr(0, 4), ms = s.substr(5, 2), ds = s.substr(8, 2);
  if (!all_digits(ys) || !all_digits(ms) || !all_digits(ds)) return std::nullopt;
  const int y = number(ys), m = number(ms), d = number(ds);
  // The month's range is tested before days_in_month indexes its table with it.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return std::nullopt;
  return Date(y, m, d);
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.f" with one to six fraction digits.
std::optional<Time> parse_time_exact(std::string_view s) {
  if (s.size() < 5 || s[2] != ':') return std::nullopt;
  const auto hs = s.substr(0, 2), ms = s.substr(3, 2);
  std::string_view ss = "00", fs;
  if (s.size() > 5) {
    if (s.size() < 8 || s[5] != ':') return std::nullopt;
    ss = s.substr(6, 2);
    if (s.size() > 8) {
      // Refuses a point with nothing after it and more than six fraction digits: 9 characters up
      // to the first digit plus 6 make 15.
      if (s[8] != '.' || s.size() == 9 || s.size() > 15) return std::nullopt;
      fs = s.substr(9);
    }
  }
  if (!all_digits(hs) || !all_digits(ms) || !all_digits(ss) || !all_digits(fs)) return std::nullopt;
  const int h = number(hs), m = number(ms), sec = number(ss);
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  int us = number(fs);
  // Scales the fraction to microseconds: ".5" reads as 5 and is multiplied by ten five times,
  // giving 500000. A missing fraction stays 0.
  for (size_t k = fs.size(); k < 6; ++k) us *= 10;
  return Time(h, m, sec, us);
}

std::optional<DateTime> parse_datetime(std::string_view s) {
  s = trimmed(s);
  // A text shorter than ten characters fails here, before substr(10) below could throw for a
  // position past the end.
  auto d = parse_date_exact(s.substr(0, 10));
  if (!d) return std::nullopt;
  const auto rest = trimmed(s.substr(10));
  if (rest.empty()) return DateTime(*d);
  // s[10] exists because `rest` is not empty. The date must be followed by a blank, so a "T"
  // between date and time is refused, while several blanks pass.
  if (s[10] != ' ') return std::nullopt;
  auto t = parse_time_exact(rest);
  if (!t) return std::nullopt;
  return DateTime(*d, *t);
}

// Digits of |units| (no sign), at least scale + 1 of them.
std::string magnitude_digits(int64_t units, int scale) {
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude no int64_t
  // can hold.
  const uint64_t mag = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  std::string d = std::to_string(mag);
  // Zeros in front leave at least one digit before the point: units 5 with scale 2 becomes "005",
  // which the callers split into "0" and "05".
  if (static_cast<int>(d.size()) <= scale) d.insert(0, scale + 1 - d.size(), '0');
  return d;
}

// Units -150 with scale 2 split into "1" and "50"; the trailing zero goes and the text is "-1.5".
// When the whole fraction is zeros, the point goes too.
std::string decimal_text(const Decimal& c) {
  std::string d = magnitude_digits(c.units, c.scale);
  std::string whole = d.substr(0, d.size() - c.scale);
  std::string frac = d.substr(d.size() - c.scale);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string out = c.units < 0 ? "-" : "";
  out += whole;
  if (!frac.empty()) out += "." + frac;
  return out;
}

std::string double_text(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string two(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The year is padded to four digits so that the text has the ten characters parse_date_exact
// demands.
std::string date_text(const Date& d) {
  std::string y = std::to_string(d.year);
  if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
  return y + "-" + two(d.month) + "-" + two(d.day);
}

// Fractions of a second are not written, though parse_time_exact reads them.
std::string time_text(const Time& t) {
  return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

// The length of the field of a date picture at `i` (yyyy, yy, mm, dd, hh, ss), 0 for a literal.
size_t field_at(std::string_view f, size_t i) {
  // most of a picture's bytes are literals (a list's 年, 月, 日 are three bytes each)
  switch (f[i]) {
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 's':
      break;
    default:
      return 0;
  }
  const std::string_view rest = f.substr(i);
  // "yyyy" is tried before "yy", or a four-digit year would be taken for two short ones. A single
  // letter such as "d" matches nothing and counts as a literal.
  if (rest.starts_with("yyyy")) return 4;
  for (const char* t : {"yy", "mm", "dd", "hh", "ss"})
    if (rest.starts_with(t)) return 2;
  return 0;
}

// `n` in at least `width` digits, zero-padded in front.
void append_padded(std::string& out, int n, size_t width) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  const auto len = static_cast<size_t>(r.ptr - buf);
  if (len < width) out.append(width - len, '0');
  out.append(buf, len);
}

// The date picture with [shortdate] and [time] spelled out, in fields and literals. A list
// formats a date per row, so the picture is read in place and only the text is allocated.
std::string format_datetime(const DateTime& v, std::string_view format) {
  // Must live as long as `f`, which views it once a bracketed name has been replaced.
  std::string spelled;
  std::string_view f = format;
  if (format.find('[') != std::string_view::npos) {
    for (size_t i = 0; i < format.size();) {
      // substr stops at the end of the text, so a short rest compares unequal instead of reading
      // past it. Any other bracket is copied as it stands.
      if (format.substr(i, 11) == "[shortdate]") {
        spelled += "yyyy-mm-dd";
        i += 11;
      } else if (format.substr(i, 6) == "[time]") {
        spelled += "hh:mm:ss";
        i += 6;
      } else {
        spelled += format[i++];
      }
    }
    f = spelled;
  }
  std::string out;
  out.reserve(f.size() + 4);
  std::string_view previous;
  for (size_t i = 0; i < f.size();) {
    const size_t n = field_at(f, i);
    if (n == 0) {
      // Literals are copied byte by byte, which keeps UTF-8 characters whole. `previous` is left
      // alone, so the "mm" of "hh:mm" still sees "hh" across the colon.
      out += f[i++];
      continue;
    }
    const std::string_view field = f.substr(i, n);
    i += n;
    // only mm asks what follows it: minutes before ss, a month otherwise
    std::string_view next;
    // Steps over literals to the next field and stops there; for fields other than "mm" the loop
    // does not run.
    for (size_t j = i; field == "mm" && j < f.size() && next.empty();) {
      const size_t m = field_at(f, j);
      if (m > 0) next = f.substr(j, m);
      j += m > 0 ? m : 1;
    }
    if (field == "yyyy") {
      // append_padded sets a least width, not a greatest one; the resize holds the field at
      // exactly four characters.
      const size_t at = out.size();
      append_padded(out, v.date.year, 4);
      out.resize(at + 4);
    } else if (field == "yy") {
      append_padded(out, v.date.year % 100, 2);
    } else if (field == "mm") {
      // In "yyyy-mm-dd hh:mm:ss" the first "mm" follows "yyyy" and precedes "dd", so it is the
      // month; the second follows "hh", so it is the minute. In "mm:ss" the "ss" behind it
      // decides.
      append_padded(out, previous == "hh" || next == "ss" ? v.time.minute : v.date.month, 2);
    } else if (field == "dd") {
      append_padded(out, v.date.day, 2);
    } else if (field == "hh") {
      append_padded(out, v.time.hour, 2);
    } else {
      append_padded(out, v.time.second, 2);
    }
    previous = field;
  }
  return out;
}

// A number as sign and decimal digits with exactly `scale` fraction digits, rounded half away
// from zero.
struct Digits {
  bool negative;
  std::string whole;
  std::string fraction;
};

// Works on the magnitude in 128 bits, so neither adding the half nor multiplying by ten overflows
// for a scale up to 18, the cap format_number sets. The sign is kept even if the digits round to
// zero; format_number drops it then.
Digits round_decimal(const Decimal& c, int scale) {
  const bool negative = c.units < 0;
  __int128 u = negative ? -static_cast<__int128>(c.units) : c.units;
  // A 64-bit count of units divided by more than 10^30 rounds to 0 anyway, and skipping the loop
  // keeps `p` from overflowing.
  if (c.scale - scale > 30) u = 0;  // far below the last place shown
  __int128 p = 1;
  for (int k = scale; k < c.scale && u != 0; ++k) p *= 10;
  // Adding half the divisor rounds the magnitude: 1.25 to one place is (125 + 5) / 10 = 13, later
  // split into "1" and "3". With nothing to drop, `p` is 1 and `u` stays as it is.
  u = (u + p / 2) / p;
  for (int k = c.scale; k < scale; ++k) u *= 10;
  std::string d;
  // The body runs at least once, so zero yields the digit "0".
  do {
    d.insert(d.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u > 0);
  if (static_cast<int>(d.size()) <= scale) d.insert(0, scale + 1 - d.size(), '0');
  return {negative, d.substr(0, d.size() - scale), d.substr(d.size() - scale)};
}

Digits round_double(double v, int scale) {
  // Room for the 309 whole digits of the largest double, the point and the 18 places format_number
  // allows.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, scale);
  std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
  const size_t point = s.find('.');
  // With scale 0 there is no point; substr(0, npos) then takes the whole text and the fraction
  // stays empty.
  Digits d{std::signbit(v), s.substr(0, point),
           point == std::string::npos ? "" : s.substr(point + 1)};
  return d;
}

// `format` must hold a '#' or '0', which String() checks, or the positions found here would be
// npos. For 1234.5 and "#,##0.00" the scale is 2, at least one whole digit is asked for and
// grouping is on: "1234" and "50" become "1,234.50".
std::string format_number(const Value& v, std::string_view format) {
  const size_t first = format.find_first_of("#0,.");
  const size_t last = format.find_last_of("#0,.");
  const auto prefix = format.substr(0, first);
  const auto suffix = format.substr(last + 1);
  const auto picture = format.substr(first, last + 1 - first);
  const size_t point = picture.find('.');
  const auto whole_pic = picture.substr(0, point);
  const auto frac_pic =
      point == std::string_view::npos ? std::string_view() : picture.substr(point + 1);
  int scale = 0, min_whole = 0;
  for (char c : frac_pic) scale += c == '#' || c == '0';
  // The cap keeps round_decimal within its 128 bits and round_double within its buffer.
  scale = std::min(scale, 18);
  for (char c : whole_pic) min_whole += c == '0';
  const bool group = whole_pic.find(',') != std::string_view::npos;

  // With "0.0##", 1.5 is first written to three places as "500". The loop then pairs each '#' from
  // the right with a trailing zero, drops two, and stops at the '0' place, leaving "5".
  Digits d =
      v.kind() == Kind::Double ? round_double(v.real(), scale) : round_decimal(v.decimal(), scale);
  // Optional fraction places ('#' at the end of the picture) drop their trailing zeros.
  for (size_t k = frac_pic.size();
       k > 0 && frac_pic[k - 1] == '#' && !d.fraction.empty() && d.fraction.back() == '0'; --k)
    d.fraction.pop_back();
  // Leading zeros are stripped and then refilled to the number of '0' places, so 0.5 gives "0.5"
  // under "0.0" but ".5" under "#.0".
  std::string whole = d.whole;
  while (!whole.empty() && whole.front() == '0') whole.erase(0, 1);
  if (static_cast<int>(whole.size()) < min_whole) whole.insert(0, min_whole - whole.size(), '0');
  // Commas go in from the right, so an insertion does not shift the positions still to come:
  // "1234567" becomes "1234,567", then "1,234,567". Padding zeros are already there and are
  // grouped too.
  if (group)
    for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(k, ",");
  // Judged on the digits as shown, so -0.004 under "0.00" loses its minus. The comma is in the set
  // because grouping has already been done.
  const bool zero = whole.find_first_not_of("0,") == std::string::npos &&
                    d.fraction.find_first_not_of('0') == std::string::npos;
  std::string out(prefix);
  // The minus follows the literal prefix and stands directly before the digits.
  if (d.negative && !zero) out += "-";
  out += whole;
  if (point != std::string_view::npos) out += "." + d.fraction;
  return out + std::string(suffix);
}

bool is_number_kind(Kind k) {
  return k == Kind::Integer || k == Kind::Long || k == Kind::Decimal || k == Kind::Double;
}

bool is_date_kind(Kind k) { return k == Kind::Date || k == Kind::Time || k == Kind::DateTime; }

}  // namespace

Date::Date(const Str& text) {
  // Assigned on success alone: a text that is no exact date leaves the members at their defaults.
  if (auto d = parse_date_exact(trimmed(text.str()))) *this = *d;
}

Time::Time(const Str& text) {
  if (auto t = parse_time_exact(trimmed(text.str()))) *this = *t;
}

bool IsNumber(const Str& text) { return !text.is_null() && parse_number(text.str()).has_value(); }

bool IsDate(const Str& text) {
  return !text.is_null() && parse_date_exact(trimmed(text.str())).has_value();
}

int16_t Integer(const Str& text) {
  // Keeps the low 16 bits, so "70000" gives 4464 and "40000" gives -25536. A text that is no whole
  // number gives 0.
  return static_cast<int16_t>(static_cast<uint16_t>(parse_whole_bits(text.str()).value_or(0)));
}

int32_t Long(const Str& text) {
  return static_cast<int32_t>(static_cast<uint32_t>(parse_whole_bits(text.str()).value_or(0)));
}

int32_t Long(double d) {
  if (!std::isfinite(d)) return 0;
  // Converting a double outside the range of int64_t is undefined, so the value is first reduced
  // below 2^32 in magnitude. 3000000000.7 becomes 3000000000 and wraps to -1294967296.
  const double low = std::fmod(std::trunc(d), 4294967296.0);  // exact, same sign as d
  const auto bits = static_cast<uint32_t>(static_cast<int64_t>(low));
  return static_cast<int32_t>(bits);
}

// Keeps up to 18 digits, which an int64_t can hold. Whole digits come first and the fraction gets
// the places left; more than 18 whole digits answer a default Decimal.
Decimal Dec(const Str& text) {
  auto n = parse_number(text.str());
  if (!n) return {};
  auto whole = n->whole;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  constexpr size_t kDigits = 18;
  if (whole.size() > kDigits) return {};
  const size_t keep = std::min(n->fraction.size(), kDigits - whole.size());
  int64_t units = 0;
  for (char c : whole) units = units * 10 + (c - '0');
  for (char c : n->fraction.substr(0, keep)) units = units * 10 + (c - '0');
  // Rounds by the first digit dropped. The sign is applied afterwards, so halves go away from
  // zero. Even eighteen nines plus one still fit.
  if (keep < n->fraction.size() && n->fraction[keep] >= '5') ++units;
  return Decimal{n->negative ? -units : units, static_cast<uint8_t>(keep)};
}

double Double(const Str& text) {
  auto n = parse_number(text.str());
  if (!n) return 0;
  // The number is rebuilt from its parts because from_chars accepts no leading '+'. The sign is
  // put back at the end.
  std::string clean = n->whole.empty() ? "0" : std::string(n->whole);
  if (!n->fraction.empty()) clean += "." + std::string(n->fraction);
  double d = 0;
  // from_chars stores nothing when the number is out of a double's range, so `d` keeps its 0.
  std::from_chars(clean.data(), clean.data() + clean.size(), d);
  return n->negative ? -d : d;
}

float Real(const Str& text) { return static_cast<float>(Double(text)); }

// A null stays null. Dates and times take the format as a date picture, numbers as a digit
// picture; other kinds ignore it.
Str String(const Value& v, std::string_view format) {
  if (v.is_null()) return Str::null();
  const Kind k = v.kind();
  if (format == "[general]") format = {};
  if (is_date_kind(k)) {
    if (!format.empty()) return Str(format_datetime(v.datetime(), format));
    if (k == Kind::Date) return Str(date_text(v.date()));
    if (k == Kind::Time) return Str(time_text(v.time()));
    return Str(date_text(v.date()) + " " + time_text(v.time()));
  }
  // A number whose format has neither '#' nor '0' falls through to its plain text below.
  if (is_number_kind(k) && format.find_first_of("#0") != std::string_view::npos)
    return Str(format_number(v, format));
  switch (k) {
    case Kind::String:
      return v.as_str();
    case Kind::Integer:
    case Kind::Long:
      return Str(std::to_string(v.whole()));
    case Kind::Decimal:
      return Str(decimal_text(v.decimal()));
    case Kind::Double:
      return Str(double_text(v.real()));
    case Kind::Boolean:
      return Str(v.boolean() ? "true" : "false");
    case Kind::Blob:
      return Str(std::string(v.blob().begin(), v.blob().end()));
    default:
      return Str();
  }
}

// Answers a value of kind `to`. Where a pair of kinds has no meaningful conversion, such as a
// number to a date, the result is the target's default value rather than null.
Value convert(const Value& v, Kind to) {
  if (v.is_null()) return Value::null(to);
  const Kind from = v.kind();
  // Past this line the two kinds differ, which the cases below rely on.
  if (from == to) return v;
  const bool text = from == Kind::String;
  // Holds the text when the source is a string; otherwise it is an empty filler, read in no case.
  const Str s = text ? v.as_str() : Str();
  switch (to) {
    case Kind::String:
      return Value(String(v));
    case Kind::Integer:
      if (text) return Value(Integer(s));
      // Goes through Long(), which cuts off the fraction and wraps to 32 bits, before the cast
      // keeps the low 16: the double 40000.7 gives -25536.
      if (from == Kind::Double || from == Kind::Decimal)
        return Value(static_cast<int16_t>(Long(v.real())));
      return Value(static_cast<int16_t>(v.whole()));
    case Kind::Long:
      if (text) return Value(Long(s));
      if (from == Kind::Double || from == Kind::Decimal) return Value(Long(v.real()));
      return Value(static_cast<int32_t>(v.whole()));
    case Kind::Decimal:
      if (text) return Value(Dec(s));
      if (from == Kind::Double) return Value(Dec(String(v)));
      return Value(Decimal{is_number_kind(from) || from == Kind::Boolean ? v.whole() : 0, 0});
    case Kind::Double:
      if (text) return Value(Double(s));
      return Value(is_number_kind(from) || from == Kind::Boolean ? v.real() : 0.0);
    case Kind::Boolean:
      // Text counts by its numeric value: "0.5" is true, while "0" and a text that is no number
      // are false.
      if (text) return Value(Double(s) != 0);
      return Value(is_number_kind(from) && v.real() != 0);
    case Kind::Date:
      if (text) return Value(Date(s));
      return Value(is_date_kind(from) ? v.date() : Date());
    case Kind::Time:
      if (text) return Value(Time(s));
      return Value(is_date_kind(from) ? v.time() : Time());
    case Kind::DateTime:
      // A date alone is accepted here, and so is a date with a time; a time alone gives the
      // default DateTime.
      if (text) return Value(parse_datetime(s.str()).value_or(DateTime()));
      if (from == Kind::Date) return Value(DateTime(v.date()));
      if (from == Kind::Time) return Value(DateTime(Date(), v.time()));
      return Value(DateTime());
    case Kind::Blob:
      // The bytes are taken as they stand, without re-encoding, the reverse of what String() does
      // with a blob.
      if (text) return Value(Blob(s.str().begin(), s.str().end()));
      return Value(Blob());
  }
  return Value::null(to);
}

}  // namespace base
