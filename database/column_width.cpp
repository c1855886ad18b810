// Builds the width constraints that the layer recognises when they fail.
#include "database/column_width.h"

#include <regex>

namespace db {

std::string width_check(std::string_view column, int width, WidthUnit unit) {
  std::string col(column);
  std::string fn = unit == WidthUnit::Bytes ? "gbk_len" : "char_len";
  return "CONSTRAINT " + col + " CHECK (" + fn + "(" + col + ") <= " + std::to_string(width) + ")";
}

std::optional<WidthRule> find_width_rule(const std::string& text) {
  // Group 1 is set for a width in bytes, 2 names the column, 3 is the width.
  static const std::regex rule(
      R"re((?:(gbk_len)|char_len|length)\s*\(\s*\(?\s*["`\[]?(\w+)["`\]]?(?:\)::text)?\s*\)\s*<=\s*(\d+))re",
      std::regex::icase);
  std::smatch m;
  if (!std::regex_search(text, m, rule)) return std::nullopt;
  return WidthRule{static_cast<std::size_t>(m.position(0)), m[2].str(), m[3].str(),
                   m[1].matched ? WidthUnit::Bytes : WidthUnit::Characters};
}

std::string width_refusal_text(const std::string& column, const WidthRule& rule,
                               const std::string& msg) {
  return "value too long for column " + column + ": at most " + rule.width +
         (rule.unit == WidthUnit::Bytes ? " bytes, a Chinese character counting 2"
                                        : " characters") +
         " (" + msg + ")";
}

}  // namespace db
