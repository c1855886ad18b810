// The conversions' odd cases: what is a number and a date, what a text that is neither
// converts to, the 16/32-bit wrap, null handling, and the text forms that String writes.
#include "base/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/text.h"

namespace {

using base::Date;
using base::DateTime;
using base::Decimal;
using base::Kind;
using base::Str;
using base::Time;
using base::Value;

// Blanks around the number are dropped, a tab is not. One leading sign is allowed and the point
// may stand at either end, but at least one digit must be there, so "5." and "+.5" pass while "."
// and "-" fail. Exponents, hex, thousands commas and full-width digits make the text no number.
TEST(IsNumber, OneStrictSpelling) {
  const struct {
    const char* text;
    bool number;
  } cases[] = {
      {"12", true},    {" -1.5 ", true}, {"+.5", true},     {"5.", true},     {"007", true},
      {"", false},     {" ", false},     {".", false},      {"-", false},     {"1e5", false},
      {"0x1F", false}, {"1 2", false},   {"- 1", false},    {"1,000", false}, {"１２", false},
      {"1+1", false},  {"\t1", false},   {"1;drop", false},
  };
  for (const auto& c : cases) EXPECT_EQ(base::IsNumber(c.text), c.number) << c.text;
  EXPECT_FALSE(base::IsNumber(Str::null()));
}

// Whole numbers keep their low 16 or 32 bits. 70000 - 65536 gives 4464, 99899 - 131072 gives
// -31173, and 2147483648 (2^31) has sixteen zero low bits but wraps to the lowest int32_t. That
// value is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST(WholeNumbers, NonNumbersAreZeroAndWidthsWrap) {
  const struct {
    const char* text;
    int16_t integer;
    int32_t long_value;
  } cases[] = {
      {"03", 3, 3},
      {" 42 ", 42, 42},
      {"-32768", -32768, -32768},
      {"32768", -32768, 32768},
      {"70000", 4464, 70000},
      {"99899", -31173, 99899},
      {"2147483648", 0, -2147483647 - 1},
      {"3.7", 0, 0},
      {"abc", 0, 0},
      {"", 0, 0},
      {"1e3", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::Integer(c.text), c.integer) << c.text;
    EXPECT_EQ(base::Long(c.text), c.long_value) << c.text;
  }
  EXPECT_EQ(base::Integer(Str::null()), 0);
  EXPECT_EQ(base::Long(3.9), 3);
  EXPECT_EQ(base::Long(-2.5), -2);
  // 4294967297 is 2^32 + 1, so the low 32 bits leave 1. NaN and infinity have no such bits and
  // give 0.
  EXPECT_EQ(base::Long(4294967297.0), 1);
  EXPECT_EQ(base::Long(std::nan("")), 0);
  EXPECT_EQ(base::Long(std::numeric_limits<double>::infinity()), 0);
}

#if defined(__SANITIZE_ADDRESS__)
// Long(double) is there because a plain cast of a double out of range is undefined; the
// sanitizer build must catch the cast wherever it is written instead.
TEST(WholeNumbers, TheSanitizerBuildReportsADoubleCastOutOfRange) {
  // Volatile keeps the compiler from working out the conversion itself, so it runs under the
  // sanitizer; 3000000000 lies above the int32_t maximum of 2147483647.
  volatile double d = 3000000000.0;
  EXPECT_DEATH(static_cast<void>(static_cast<int32_t>(d)),
               "outside the range of representable values");
}
#endif

TEST(Decimals, DecKeepsDigitsAndGivesZeroForTheRest) {
  // The scale is the count of digits after the point as written, trailing zeros included: "1.50"
  // is 150 at scale 2.
  EXPECT_EQ(base::Dec("1.50").units, 150);
  EXPECT_EQ(base::Dec("1.50").scale, 2);
  EXPECT_EQ(base::Dec("-.25"), (Decimal{-25, 2}));
  EXPECT_EQ(base::Dec(" 12 "), (Decimal{12, 0}));
  EXPECT_EQ(base::Dec("abc"), Decimal{});
  EXPECT_EQ(base::Dec(""), Decimal{});
  EXPECT_EQ(base::Dec("1e5"), Decimal{});
  EXPECT_EQ(base::Dec("1234567890123456789"), Decimal{});  // 19 whole digits do not fit
  // All 19 digits would not fit, so the last decimal is rounded away: the 5 in the 18th place
  // carries a 1 into the 17th.
  EXPECT_EQ(base::Dec("1.000000000000000005"), (Decimal{100000000000000001, 17}));
  EXPECT_DOUBLE_EQ(base::Double("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(base::Double("08"), 8.0);
  EXPECT_EQ(base::Double("1e5"), 0.0);
  EXPECT_FLOAT_EQ(base::Real("98") + 1, 99.0f);
  // A decimal written without a format reads back as the same number.
  for (const char* t : {"0", "1.5", "-0.25", "100", "123456789.123456789"})
    EXPECT_EQ(base::Dec(base::String(base::Dec(t))), base::Dec(t)) << t;
}

TEST(Dates, OnlyTheTwoSpellingsAreDates) {
  const struct {
    const char* text;
    Date date;
  } cases[] = {
      {"2003/09/23", {2003, 9, 23}},
      {"2003-09-23", {2003, 9, 23}},
      {" 2003/09/23  ", {2003, 9, 23}},
      {"2004/02/29", {2004, 2, 29}},
      {"2003/02/29", {}},
      {"2003/9/23", {}},
      {"2003.09.23", {}},
      {"2003/09-23", {}},
      {"2003/13/01", {}},
      {"0000/01/01", {}},
      {"2003/09/23 10:00:00", {}},
      {"2003年09月23日", {}},
      {"abc", {}},
      {"", {}},
  };
  // The default Date is 1900-01-01, which also stands for a text that is no date. IsDate can be
  // checked against it because no row of the table holds that day.
  for (const auto& c : cases) {
    EXPECT_EQ(Date(c.text), c.date) << c.text;
    EXPECT_EQ(base::IsDate(c.text), c.date != Date()) << c.text;
  }
  EXPECT_EQ(Date(Str::null()), Date(1900, 1, 1));
  EXPECT_FALSE(base::IsDate(Str::null()));
  // Seconds may be left out and count as 0; a fraction becomes microseconds, so .5 is 500000. An
  // hour of 24 is no time and gives the default one.
  EXPECT_EQ(Time("10:30"), Time(10, 30, 0));
  EXPECT_EQ(Time("23:59:59.5"), Time(23, 59, 59, 500000));
  EXPECT_EQ(Time("24:00:00"), Time());
  EXPECT_EQ(Time("noon"), Time());
  // The wrong-date test of the keyword dialog: a non-date and 1900-01-01 itself look alike.
  const DateTime wrong(Date("1900-01-01"), Time("00:00:00"));
  EXPECT_EQ(DateTime(Date("31/12/2003"), Time("00:00:00")), wrong);
  EXPECT_NE(DateTime(Date("2003/12/31"), Time("00:00:00")), wrong);
}

TEST(StringOf, PlainTexts) {
  const struct {
    Value value;
    const char* text;
  } cases[] = {
      {Value(int16_t{-5}), "-5"},
      {Value(int32_t{99899}), "99899"},
      {Value(Decimal{150, 2}), "1.5"},
      {Value(Decimal{100, 0}), "100"},
      {Value(Decimal{-25, 2}), "-0.25"},
      {Value(Decimal{0, 3}), "0"},
      {Value(0.1), "0.1"},
      {Value(8.0), "8"},
      {Value(true), "true"},
      {Value(Date(2003, 9, 3)), "2003-09-03"},
      {Value(Time(8, 5, 9)), "08:05:09"},
      {Value(DateTime(Date(2003, 9, 3), Time(8, 5, 9))), "2003-09-03 08:05:09"},
      {Value("文件"), "文件"},
  };
  // Without a format a decimal drops its trailing zeros and keeps a 0 before the point: 150 at
  // scale 2 is written "1.5", -25 at scale 2 "-0.25".
  for (const auto& c : cases) EXPECT_TRUE(base::String(c.value).same(Str(c.text))) << c.text;
  EXPECT_TRUE(base::String(Value::null(Kind::Long)).is_null());
  EXPECT_TRUE(base::String(Value::null(Kind::DateTime), "yyyy/mm/dd").is_null());
  // The zero-padding idiom of the code generators.
  EXPECT_EQ(base::Right("000" + base::String(7), 3).str(), "007");
  // "00" + "100" is "00100", and its last two characters are "00": a number wider than the field
  // loses its front digits.
  EXPECT_EQ(base::Right("00" + base::String(100), 2).str(), "00");
}

TEST(StringOf, Formats) {
  const Value when(DateTime(Date(2003, 9, 3), Time(8, 5, 9)));
  const Value day(Date(2003, 9, 23));
  const struct {
    Value value;
    const char* format;
    const char* text;
  } cases[] = {
      {day, "yyyy年mm月dd日", "2003年09月23日"},
      {when, "yyyy年mm月dd日", "2003年09月03日"},
      {day, "yyyy/mm/dd", "2003/09/23"},
      {when, "[shortdate] [time]", "2003-09-03 08:05:09"},
      {when, "[general]", "2003-09-03 08:05:09"},
      {when, "hh:mm", "08:05"},
      {when, "yy-mm-dd hh时mm分ss秒", "03-09-03 08时05分09秒"},
      {when, "mm:ss", "05:09"},
      {Value(Date(987, 1, 2)), "yyyy.mm.dd", "0987.01.02"},
      {Value(Decimal{12345675, 1}), "#,###,###,###.00", "1,234,567.50"},
      {Value(Decimal{-1234567, 3}), "#,###,###,###.00", "-1,234.57"},
      {Value(Decimal{5, 1}), "#,###,###,###.00", ".50"},
      {Value(Decimal{12345, 3}), "##########.00", "12.35"},
      {Value(1234.5), "#,##0.00", "1,234.50"},
      {Value(int32_t{42}), "#####", "42"},
      {Value(int32_t{0}), "#####", ""},
      {Value(Decimal{-1, 3}), "0.00", "0.00"},
      {Value(Decimal{15, 1}), "[general]", "1.5"},
  };
  // The letters mm mean minutes after hh or before ss and months after the year. Number masks
  // round to their decimals, so 12.345 gives 12.35; # writes no zero, so 0.5 gives ".50" and 0 an
  // empty text; a value rounded to zero drops its minus.
  for (const auto& c : cases)
    EXPECT_EQ(base::String(c.value, c.format).str(), c.text) << c.format << " -> " << c.text;
}

TEST(Convert, KeepsNullAndFollowsTheTextRules) {
  EXPECT_TRUE(base::convert(Value(), Kind::Decimal).is_null());
  EXPECT_EQ(base::convert(Value(), Kind::Decimal).kind(), Kind::Decimal);
  EXPECT_EQ(base::convert(Value("03"), Kind::Integer), Value(int16_t{3}));
  EXPECT_EQ(base::convert(Value("x"), Kind::Long), Value(int32_t{0}));
  EXPECT_EQ(base::convert(Value("abc"), Kind::Decimal), Value(Decimal{}));
  EXPECT_EQ(base::convert(Value("2003/09/23"), Kind::Date), Value(Date(2003, 9, 23)));
  EXPECT_EQ(base::convert(Value("2003-09-23 10:00:00"), Kind::DateTime),
            Value(DateTime(Date(2003, 9, 23), Time(10, 0, 0))));
  // One stray character after the date spoils the whole text, and the result is the default
  // DateTime and not the date part alone.
  EXPECT_EQ(base::convert(Value("2003-09-23x"), Kind::DateTime), Value(DateTime()));
  EXPECT_EQ(base::convert(Value(2.5), Kind::Decimal), Value(Decimal{25, 1}));
  EXPECT_EQ(base::convert(Value(Decimal{-27, 1}), Kind::Integer), Value(int16_t{-2}));
  EXPECT_EQ(base::convert(Value(int32_t{70000}), Kind::Integer), Value(int16_t{4464}));
  EXPECT_EQ(base::convert(Value(Date(2003, 9, 23)), Kind::String), Value("2003-09-23"));
}

}  // namespace
