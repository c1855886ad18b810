// Column widths as CHECK constraints. A text column of width n is declared with a constraint
// named after the column, so the layer can turn its failure into an error that names the
// column and its width instead of letting the value be cut:
//   CONSTRAINT hzm CHECK (gbk_len(hzm) <= 8)     width in double-byte-encoding bytes
//   CONSTRAINT hzm CHECK (char_len(hzm) <= 8)    width in characters
// Both functions are the layer's own (sql_functions.h): they count the whole text, so a NUL
// inside a value does not end the count as it ends the engine's length().
#pragma once

#include <string>
#include <string_view>

namespace db {

enum class WidthUnit { Bytes, Characters };

// The constraint clause above, for a CREATE TABLE.
std::string width_check(std::string_view column, int width, WidthUnit unit);

}  // namespace db
