// The expression language of Find and of computed fields: column names, string and number
// literals, = <> != < > <= >=, + - * /, and or not, parentheses and a few functions (IsNull,
// If, Trim, Len, Left, Right, Mid, Pos, Upper, Lower, String). Null follows the scripts'
// rules: a comparison or arithmetic with null is null, a null condition is not true, null
// and false is false, null or true is true. String literals take tilde escapes (~' ~" ~~).
// An expression nested too deeply to evaluate is refused when compiled, as a syntax error is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"
#include "datawindow/definition.h"

namespace dw {

// Read access to one row's values by 0-based column.
class RowView {
 public:
  virtual ~RowView() = default;
  virtual base::Value value(int col) const = 0;
  // A non-null text value in place; false otherwise.
  virtual bool text(int col, std::string_view& out) const = 0;
};

class Expression {
 public:
  ~Expression();
  // Compiled against the columns of `def`; nullptr with `error` when the text is not valid.
  static std::unique_ptr<Expression> compile(std::string_view text, const Definition& def,
                                             std::string& error);
  // The value, or nothing when the row's values make the expression fail: a count or position
  // outside the long range is an error, never wrapped to another count.
  std::optional<base::Value> evaluate(const RowView& row) const;
  // 1 only when the value is a true boolean (null and false give 0), -1 when it fails.
  int test(const RowView& row) const;
  // When the expression is only "column = 'text'" terms joined by and: those terms.
  const std::vector<std::pair<int, std::string>>* equalities() const {
    return simple_ ? &eq_ : nullptr;
  }

  struct Node;

 private:
  Expression() = default;
  std::unique_ptr<Node> root_;
  bool simple_ = false;
  std::vector<std::pair<int, std::string>> eq_;
};

}  // namespace dw
