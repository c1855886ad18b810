// The ASCII case and identifier rule of ascii.h.
#include "base/ascii.h"

#include <algorithm>

namespace base {

namespace {
bool same_letter(char a, char b) { return ascii_lower(a) == ascii_lower(b); }
}  // namespace

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

bool iequal(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many bytes of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_letter);
}

bool contains_icase(std::string_view hay, std::string_view needle) {
  // std::search answers hay.begin() for an empty needle, which is also hay.end() when hay is
  // empty, so that case is decided beforehand.
  return needle.empty() || std::search(hay.begin(), hay.end(), needle.begin(), needle.end(),
                                       same_letter) != hay.end();
}

bool is_identifier(std::string_view s) {
  // The empty test must come before s[0].
  return !s.empty() && ident_start(s[0]) && std::all_of(s.begin(), s.end(), ident_char);
}

}  // namespace base
