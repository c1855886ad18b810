// Builds the width constraints that the layer recognises when they fail.
#include "database/column_width.h"

namespace db {

std::string width_check(std::string_view column, int width, WidthUnit unit) {
  std::string col(column);
  std::string fn = unit == WidthUnit::Bytes ? "gbk_len" : "char_len";
  return "CONSTRAINT " + col + " CHECK (" + fn + "(" + col + ") <= " + std::to_string(width) + ")";
}

}  // namespace db
