// Column widths as CHECK constraints. A text column of width n is declared with a constraint
// named after the column, so the layer can turn its failure into an error that names the
// column and its width instead of letting the value be cut:
//   CONSTRAINT hzm CHECK (gbk_len(hzm) <= 8)     width in double-byte-encoding bytes
//   CONSTRAINT hzm CHECK (char_len(hzm) <= 8)    width in characters
// Both functions are the layer's own (sql_functions.h): they count the whole text, so a NUL
// inside a value does not end the count as it ends the engine's length().
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace db {

enum class WidthUnit { Bytes, Characters };

// The constraint clause above, for a CREATE TABLE.
std::string width_check(std::string_view column, int width, WidthUnit unit);

// A width rule as an engine gives the constraint back: SQLite as it was written, the server
// in its own form (char_len((hzm)::text) <= 8).
struct WidthRule {
  std::size_t at = 0;  // where in the text the rule begins
  std::string column;
  std::string width;
  WidthUnit unit = WidthUnit::Characters;
};

// The first width rule in `text`, if any.
std::optional<WidthRule> find_width_rule(const std::string& text);
// The text of a value `rule` refused, naming `column` (qualified as the caller names it) and
// the width, with the engine's own text `msg` after it.
std::string width_refusal_text(const std::string& column, const WidthRule& rule,
                               const std::string& msg);

}  // namespace db
