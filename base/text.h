// Text functions on UTF-8 strings measured the way the system measures them: one unit per
// ASCII character and two per any other character (the width of the legacy double-byte
// encoding). Positions and lengths are in those units; no function ever splits a character.
#pragma once

#include <cstdint>
#include <string_view>

namespace base {

// Length in units: 1 per ASCII byte, 2 per other character. A byte that does not start a
// valid UTF-8 sequence counts as one unit on its own.
int32_t gbk_len(std::string_view utf8);

}  // namespace base
