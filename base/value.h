// Values that know null: the nullable string every layer passes around, the date and time
// types, the fixed-point decimal, and Value, which holds any of them with its kind.
// Null is never the empty string; integer is 16-bit and long 32-bit, as the system computes.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace base {

// A string that can be null. Concatenation with null gives null; a comparison with null is
// never true (both == and != answer false), as the system's scripts expect.
class Str {
 public:
  Str() = default;  // the empty string, not null
  Str(const char* s) : v_(s == nullptr ? std::optional<std::string>() : std::string(s)) {}
  Str(std::string s) : v_(std::move(s)) {}
  Str(std::string_view s) : v_(std::string(s)) {}
  static Str null() {
    Str s;
    s.v_.reset();
    return s;
  }

  bool is_null() const { return !v_.has_value(); }
  // The text; "" for null. Callers that care test is_null() first.
  const std::string& str() const {
    static const std::string empty;
    return v_ ? *v_ : empty;
  }
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return v_ && v_->empty(); }

  friend Str operator+(const Str& a, const Str& b) {
    if (a.is_null() || b.is_null()) return null();
    return Str(*a.v_ + *b.v_);
  }
  friend Str operator+(const Str& a, const char* b) { return a + Str(b); }
  friend Str operator+(const char* a, const Str& b) { return Str(a) + b; }
  Str& operator+=(const Str& b) { return *this = *this + b; }

  friend bool operator==(const Str& a, const Str& b) { return a.v_ && b.v_ && *a.v_ == *b.v_; }
  friend bool operator!=(const Str& a, const Str& b) { return a.v_ && b.v_ && *a.v_ != *b.v_; }
  friend bool operator==(const Str& a, const char* b) { return a == Str(b); }
  friend bool operator!=(const Str& a, const char* b) { return a != Str(b); }
  // Exact equality including null == null, for containers and tests.
  bool same(const Str& o) const { return v_ == o.v_; }

 private:
  std::optional<std::string> v_{std::string()};
};

// The constructors from text are the system's Date(text) and Time(text) conversions
// (convert.cpp): a text that is no date gives 1900-01-01, one that is no time 00:00:00. They
// cannot answer null, so a caller that must keep a null tests the text first.
struct Date {
  int16_t year = 1900;
  uint8_t month = 1;
  uint8_t day = 1;
  constexpr Date() = default;
  constexpr Date(int y, int m, int d)
      : year(static_cast<int16_t>(y)),
        month(static_cast<uint8_t>(m)),
        day(static_cast<uint8_t>(d)) {}
  explicit Date(const Str& text);  // "yyyy/mm/dd" or "yyyy-mm-dd"
  auto operator<=>(const Date&) const = default;
};

struct Time {
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  int32_t microsecond = 0;
  constexpr Time() = default;
  constexpr Time(int h, int m, int s, int us = 0)
      : hour(static_cast<uint8_t>(h)),
        minute(static_cast<uint8_t>(m)),
        second(static_cast<uint8_t>(s)),
        microsecond(us) {}
  explicit Time(const Str& text);  // "hh:mm", "hh:mm:ss" or "hh:mm:ss.ffffff"
  auto operator<=>(const Time&) const = default;
};

struct DateTime {
  Date date;
  Time time;
  constexpr DateTime() = default;
  constexpr DateTime(Date d, Time t) : date(d), time(t) {}
  explicit constexpr DateTime(Date d) : date(d) {}  // at 00:00:00
  auto operator<=>(const DateTime&) const = default;
};

// Fixed-point decimal: units / 10^scale, as NUMERIC(p, s) columns hold it.
struct Decimal {
  int64_t units = 0;
  uint8_t scale = 0;
  // Equal when the numbers are equal, whatever the scales.
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);
  double to_double() const;
};

using Blob = std::vector<uint8_t>;

enum class Kind : uint8_t {
  String,
  Integer,  // 16-bit signed
  Long,     // 32-bit signed
  Decimal,
  Double,
  Boolean,
  Date,
  Time,
  DateTime,
  Blob,
};

// Any value of the system, or a null of a kind.
class Value {
 public:
  Value() : kind_(Kind::String) {}  // null string
  static Value null(Kind k = Kind::String) {
    Value v;
    v.kind_ = k;
    return v;
  }
  Value(const Str& s) : kind_(Kind::String) {
    if (!s.is_null()) v_ = s.str();
  }
  Value(const char* s) : Value(Str(s)) {}
  Value(std::string s) : kind_(Kind::String), v_(std::move(s)) {}
  Value(int16_t n) : kind_(Kind::Integer), v_(int64_t{n}) {}
  Value(int32_t n) : kind_(Kind::Long), v_(int64_t{n}) {}
  Value(Decimal d) : kind_(Kind::Decimal), v_(d) {}
  Value(double d) : kind_(Kind::Double), v_(d) {}
  Value(bool b) : kind_(Kind::Boolean), v_(int64_t{b ? 1 : 0}) {}
  Value(Date d) : kind_(Kind::Date), v_(DateTime{d, {}}) {}
  Value(Time t) : kind_(Kind::Time), v_(DateTime{{}, t}) {}
  Value(DateTime dt) : kind_(Kind::DateTime), v_(dt) {}
  Value(Blob b) : kind_(Kind::Blob), v_(std::move(b)) {}

  Kind kind() const { return kind_; }
  bool is_null() const { return std::holds_alternative<std::monostate>(v_); }

  // Typed reads. Each answers the stored value when the kind fits and a neutral value
  // (empty, 0, 1900-01-01) for null or another kind; convert.h does real conversions.
  Str as_str() const {
    if (is_null()) return Str::null();
    if (auto* s = std::get_if<std::string>(&v_)) return Str(*s);
    return Str();
  }
  const std::string& text() const {
    static const std::string empty;
    auto* s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
  }
  int64_t whole() const {
    if (auto* n = std::get_if<int64_t>(&v_)) return *n;
    return 0;
  }
  int16_t integer() const { return static_cast<int16_t>(whole()); }
  int32_t long_value() const { return static_cast<int32_t>(whole()); }
  bool boolean() const { return whole() != 0; }
  double real() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* c = std::get_if<Decimal>(&v_)) return c->to_double();
    return static_cast<double>(whole());
  }
  Decimal decimal() const {
    if (auto* c = std::get_if<Decimal>(&v_)) return *c;
    return Decimal{whole(), 0};
  }
  DateTime datetime() const {
    if (auto* t = std::get_if<DateTime>(&v_)) return *t;
    return {};
  }
  Date date() const { return datetime().date; }
  Time time() const { return datetime().time; }
  const Blob& blob() const {
    static const Blob empty;
    auto* b = std::get_if<Blob>(&v_);
    return b ? *b : empty;
  }

  // Makes this a String holding `s`, reusing the buffer of the text it holds: a reader that
  // fills one row after another allocates no new text per value.
  void assign_text(std::string_view s) {
    kind_ = Kind::String;
    if (auto* t = std::get_if<std::string>(&v_))
      t->assign(s);
    else
      v_.emplace<std::string>(s);
  }

  // Same kind, same nullness, same content.
  friend bool operator==(const Value& a, const Value& b) {
    return a.kind_ == b.kind_ && a.v_ == b.v_;
  }

 private:
  Kind kind_;
  std::variant<std::monostate, std::string, int64_t, double, Decimal, DateTime, Blob> v_;
};

}  // namespace base
