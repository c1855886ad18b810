// The keyword types a definition holds in gw_bmgjcbm.gjcsjlx: text, a code list, a date, a
// number. Everywhere but the keyword-value dialog a type counts only as stored, in lower
// case; the dialog also takes it written in upper case.
#pragma once

#include <string_view>

#include "base/ascii.h"
#include "base/value.h"

namespace docshare {

inline constexpr char kTextType[] = "zf";
inline constexpr char kCodeType[] = "bm";
inline constexpr char kDateType[] = "rq";
inline constexpr char kNumberType[] = "sz";

// Whether `type` is `code` as stored; null is no type.
inline bool is_keyword_type(const base::Str& type, const char* code) { return type == code; }

// The dialog's rule: `code` as stored or wholly in upper case, never mixed.
inline bool is_keyword_type_either_case(const base::Str& type, const char* code) {
  if (type == code) return true;
  std::string upper(code);
  for (char& c : upper) c = base::ascii_upper(c);
  return type == upper.c_str();
}

}  // namespace docshare
