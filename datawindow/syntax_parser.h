// Reads the object syntax into a Definition. The syntax is line-based: one statement per line,
// a line that starts with a blank or TAB continues the statement above, a line whose first
// non-blank character is '#' is a comment. A statement is a keyword, positional words and
// name=value properties:
//
//   datawindow style=grid color=80269524
//   argument flbm string
//   column xlh char(10) dbname=gw_wjsx.xlh key update
//   code sfbl '是' 1
//   select 'SELECT xlh FROM gw_wjsx WHERE wjlb = :flbm'
//   update table=gw_wjsx mode=changed keychange=deleteinsert
//   band detail height=92
//   text xlh_t band=header x=9 y=8 width=300 height=64 text='文件序号：'
//   field xlh band=detail x=320 y=8 width=400 height=64 tabsequence=10 edit.limit=10
//   compute c_1 expression='bm + bmnr'
//   button b_delete text='删  除'
//
// Statements: datawindow (style=freeform|form|grid|tabular|list, color, children.retrieve=no
// keeps drop-downs from retrieving with their parent), argument <name> string|number|date|
// datetime|time, column <name> <type> [dbname=] [key] [update] [initial=] (types char(n),
// string, long/int, smallint, decimal(s), number, date, datetime, time, boolean, blob),
// code <column> <display> <data> (the column's code table, in order), select, update
// table= [mode=changed|all] [keychange=deleteinsert|update], band header|detail|summary|
// footer height=, and the visual objects text, field (a column control; column= names its
// column when the name differs), compute (expression=) and button. Visual objects take any
// property: band, x, y, width, height, visible, protect, tabsequence, text, format, color,
// background.color, background.mode, alignment (0 left, 1 right, 2 centre), border,
// font.face, font.height (negative: points), font.weight, and one edit style family:
// edit.limit/case/autoselect/..., editmask.mask, checkbox.text/on/off, radiobuttons.columns,
// ddlb.*, dddw.name/displaycolumn/datacolumn/vscrollbar/... (edit.style= names the family;
// it follows from the first family property when not given).
//
// Values are bare words, or quoted with ' or " where a tilde escapes: ~' ~" ~~ ~t ~n ~r, and
// a doubled quote stands for one (SQL literals can be written as in SQL).
// Quoted text is always data: it never ends a statement or starts a property.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datawindow/definition.h"

namespace dw {

struct SyntaxError {
  int line = 0;  // 1-based line of the statement at fault
  std::string reason;
  std::string text() const;  // "line N: reason"
};

class SyntaxParser {
 public:
  // The definition, or nothing with `error` (when given) saying where and why.
  static std::optional<Definition> parse(std::string_view text, SyntaxError* error = nullptr);
  // The quoted form of a value, tilde-escaped: what to put into a syntax or Modify string.
  static std::string quote(std::string_view value);
};

}  // namespace dw
