// Walking UTF-8 text one character at a time. Bad input is never rejected here: a byte that
// does not start a valid, shortest-form sequence is a character of its own, one byte long.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

// Byte length of the character that starts at s[i] (i < s.size()): 1 to 4.
size_t utf8_char_len(std::string_view s, size_t i);

// True when every character of s is a valid UTF-8 sequence.
bool is_utf8(std::string_view s);

}  // namespace base
