// How a condition's content is cut into the values of its predicate: the items of an "in"
// list at each "," and the two bounds of a "between" range at the first " and ", in both
// cases only outside single quotes. The editor's check and its compile cut by this one rule,
// so a range the check lets through is a range the compile can write as one predicate.
#pragma once

#include <string_view>
#include <vector>

namespace customquery {

// Where a content is cut: at each separator (a list's items) or at the first (a range's
// bounds).
enum class Cut { AtEach, AtFirst };

// `content` cut at `separator` outside single quotes, as `cut` says.
std::vector<std::string_view> split_outside_quotes(std::string_view content,
                                                   std::string_view separator, Cut cut);

// The separator of a range's bounds.
inline constexpr std::string_view kRangeSeparator = " and ";

// Whether `content` holds a range's two bounds: a separator outside single quotes.
bool has_range_bounds(std::string_view content);

}  // namespace customquery
