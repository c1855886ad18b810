// find_reg_exec: the program that opens files of a suffix, cut from the open command that the
// registry holds for it. Only reads; "error" when there is nothing to find.
#pragma once

#include "base/value.h"

// The part of the suffix's open command before its last double quote, less its first
// character (the bare program path for `"<program>" args`), or "error". Never null. A suffix
// that contains a backslash or a control character names no key and answers "error".
base::Str find_reg_exec(base::Str hzm_bl);
