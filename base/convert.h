// The system's conversions between text, numbers and dates, with the forms its scripts rely
// on. Number texts follow one strict spelling (IsNumber) so that what converts is also what a
// SQL engine reads; date texts are "yyyy/mm/dd" or "yyyy-mm-dd" and nothing else. A text
// that does not convert gives 0 (numbers) or 1900-01-01 (dates, see Date in value.h); the
// plain-typed results cannot be null, so null text gives the same. convert() is the form that
// keeps a null as null.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value.h"

namespace base {

// Optional blanks, an optional sign, digits with an optional fraction (or "." and digits),
// optional blanks. No exponent, hex, letters or operators; the empty text is no number.
bool IsNumber(const Str& text);
// A calendar day written "yyyy/mm/dd" or "yyyy-mm-dd", blanks around allowed.
bool IsDate(const Str& text);

// Whole-number text (blanks and a sign allowed); anything else gives 0. A number beyond the
// width keeps its low 16 / 32 bits, as storing it in that width does.
int16_t Integer(const Str& text);
int32_t Long(const Str& text);
// Truncated toward zero and kept to its low 32 bits; NaN and infinities give 0.
int32_t Long(double d);
// IsNumber texts; anything else gives 0. Dec keeps the digits as written ("1.50" has scale 2)
// and rounds away fraction digits that do not fit 18 digits; a whole part of more than 18
// digits gives 0.
Decimal Dec(const Str& text);
double Double(const Str& text);
float Real(const Str& text);

// The text of a value; null gives null. Without a format: whole numbers in decimal digits;
// a decimal as the shortest text Dec reads back (no trailing zeros); a double in the shortest
// text that reads back; booleans "true"/"false"; a date "yyyy-mm-dd", a time "hh:mm:ss", a
// datetime both with a blank between; a blob as its bytes. "[general]" is the same.
// Date formats: yyyy, yy, mm (the month, or the minutes after hh), dd, hh, ss, [shortdate]
// (yyyy-mm-dd) and [time] (hh:mm:ss); every other character stands as it is.
// Number formats: # and 0 digits (0 always shown), "," grouping by thousands, "." the
// fraction, rounded half away from zero.
Str String(const Value& v, std::string_view format = {});

// v as a value of kind `to`, with the rules above; a null of any kind gives a null of `to`.
// Text to a datetime reads a date, optionally followed by a blank and a time.
Value convert(const Value& v, Kind to);

}  // namespace base
