// The keyword codes below 99900 that a new keyword must not take: those of the definitions
// and those still held by a value list, a classification binding, a document's value or a
// custom query, whose rows would otherwise pass to the new keyword.
#pragma once

#include "base/value.h"

namespace codetables {

// The highest five-digit keyword code below "99900" of the definitions and their carriers,
// read on execsql; null when there is none. Whether the read succeeded.
bool highest_keyword_code(base::Str& highest);
// Whether a carrier row still holds `code` (a failed count counts as held).
bool keyword_code_carried(const base::Str& code);

// The codes of a value list of `keyword`, four digits, that a document still carries.
// The highest of the list's codes and the documents' ones; null when there is none.
bool highest_value_code(const base::Str& keyword, base::Str& highest);
bool value_code_carried(const base::Str& keyword, const base::Str& code);

}  // namespace codetables
