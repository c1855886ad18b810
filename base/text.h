// Text functions on UTF-8 strings measured the way the system measures them: one unit per
// ASCII character and two per any other character (the width of the legacy double-byte
// encoding). Positions count units from 1. No function ever splits a character: a character
// that straddles a cut is left out of the piece asked for. A null argument gives a null text;
// the functions that answer a number answer 0 for it.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value.h"

namespace base {

// Length in units: 1 per ASCII byte, 2 per other character. A byte that does not start a
// valid UTF-8 sequence counts as one unit on its own.
int32_t gbk_len(std::string_view utf8);

int32_t Len(const Str& s);
// The characters lying wholly within the first / last n units.
Str Left(const Str& s, int32_t n);
Str Right(const Str& s, int32_t n);
// The characters lying wholly within the `length` units from `start`; all the rest when
// length is left out. A start beyond the text, or below 1, gives "".
Str Mid(const Str& s, int32_t start, int32_t length = INT32_MAX);
// Unit position of the first occurrence of `find` beginning at or after `start`, or 0.
// An empty `find` is found nowhere.
int32_t Pos(const Str& s, const Str& find, int32_t start = 1);
// Unit position of the last occurrence of `find`, or 0.
int32_t LastPos(const Str& s, const Str& find);

// Blanks (U+0020 only) removed from both ends / the start / the end.
Str Trim(const Str& s);
Str LeftTrim(const Str& s);
Str RightTrim(const Str& s);
// `s` without the characters of `set` at either end; blanks alone by default, as Trim.
std::string_view trimmed(std::string_view s, std::string_view set = " ");
// ASCII letters only; other characters are kept as they are.
Str Upper(const Str& s);
Str Lower(const Str& s);

// `chars` repeated to n units; a character that would pass n is left out.
Str Fill(const Str& chars, int32_t n);
Str Space(int32_t n);
// s with the text that Mid(s, start, n) answers replaced by `with`. A start beyond the end
// appends; a start below 1 counts as 1.
Str Replace(const Str& s, int32_t start, int32_t n, const Str& with);

}  // namespace base
