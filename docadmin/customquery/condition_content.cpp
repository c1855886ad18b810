// The cutting of a condition's content; see condition_content.h.
#include "docadmin/customquery/condition_content.h"

namespace customquery {

// Cuts a content in one pass, flipping a flag at each single quote; the parts are views into the
// caller's text, which must outlive them.
std::vector<std::string_view> split_outside_quotes(std::string_view content,
                                                   std::string_view separator, Cut cut) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < content.size();) {
    // A doubled quote flips the flag twice, so 'a'',b' stays one item.
    if (content[i] == '\'') quoted = !quoted;
    // With AtFirst, "1 and 5 and 9" gives "1" and "5 and 9".
    if (!quoted && !(cut == Cut::AtFirst && !parts.empty()) &&
        content.substr(i, separator.size()) == separator) {
      parts.push_back(content.substr(start, i - start));
      i += separator.size();
      start = i;
      continue;
    }
    ++i;
  }
  parts.push_back(content.substr(start));
  return parts;
}

bool has_range_bounds(std::string_view content) {
  return split_outside_quotes(content, kRangeSeparator, Cut::AtFirst).size() == 2;
}

}  // namespace customquery
