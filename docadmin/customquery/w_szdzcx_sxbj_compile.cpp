// The editor's compile: one select piece per display column and one where piece per condition,
// written on sqlca inside the OK button's transaction, for the modules of the suite that run
// the query. The pieces name document columns through `aa` and keyword values through `bb`.
//
// Invariants: every value in a piece's text is one literal (keyword codes and contents quoted
// through the one literal helper, a bare value only when base::IsNumber reads it, a document
// column only as a plain identifier), so no content can change the statement it is joined
// into; every look-up starts from an empty target, so no row takes another row's type or
// column name; result columns come from the one allocation the preview page uses too.
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/convert.h"
#include "base/text.h"
#include "base/value.h"
#include "database/transaction.h"
#include "docadmin/customquery/condition_content.h"
#include "docadmin/customquery/result_columns.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docshare/functions/sql_literal.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/system_functions.h"

namespace {

using docshare::sql_string_literal;

// How a row's piece ended when it did not go on.
enum : int32_t { kRefused = 1, kFailed = 2 };

// A code above "99899" stands for a document column, named by the keyword's remark.
bool is_pseudo_keyword(const base::Str& code) { return code.str() > "99899"; }

int32_t database_error() {
  rt::MessageBox("错误", "数据库出错，保存失败！！！" + db::sqlca.SQLErrText);
  return kFailed;
}

void bad_definition() { rt::MessageBox("错误提示", "关键词编码中属性字段定义有错"); }

// The document column that pseudo-keyword `code` stands for, read on sqlca; 0 with `name`
// set, or kFailed with the message shown.
int32_t column_name(const base::Str& code, std::string& name) {
  base::Str bz = base::Str::null();
  db::sqlca.select_into("select bz from gw_bmgjcbm where gjcbm = ?", {base::Value(code)}, bz);
  if (db::sqlca.SQLCode < 0) return database_error();
  if (bz.is_null() || !base::is_identifier(bz.str())) {
    bad_definition();
    return kFailed;
  }
  name = bz.str();
  return 0;
}

// One item of a list or one bound of a range: a number as typed, otherwise a string literal of
// its value, which is the text inside its quotes when it was typed as one complete literal.
std::string item_literal(std::string_view typed) {
  const std::string item(base::trimmed(typed));
  if (base::IsNumber(item)) return item;
  const auto value = docshare::sql_string_value(item);
  return sql_string_literal(value ? *value : item);
}

// The items of an "in" list joined by ",", or the bounds of a "between" range by " and ".
std::string literals(std::string_view content, std::string_view separator, customquery::Cut cut,
                     std::string_view joint) {
  std::string out;
  for (std::string_view part : customquery::split_outside_quotes(content, separator, cut)) {
    if (!out.empty()) out += joint;
    out += item_literal(part);
  }
  return out;
}

// How a comparison writes its content: in double quotes, or a number unquoted (a keyword's
// numeric value column).
enum class Comparand { Quoted, BareNumber };

// The predicate on `subject` (a document column "aa.x" or a keyword's value column "bb.x") for
// the operator and the content as typed.
std::string predicate(const std::string& subject, const std::string& op, const std::string& value,
                      Comparand comparand) {
  if (op == "in")
    return subject + " in (" + literals(value, ",", customquery::Cut::AtEach, ",") + ")";
  if (op == "between") {
    return subject + " between " +
           literals(value, customquery::kRangeSeparator, customquery::Cut::AtFirst,
                    customquery::kRangeSeparator);
  }
  if (comparand == Comparand::BareNumber)
    return subject + " " + op + " " + (base::IsNumber(value) ? value : item_literal(value));
  return subject + " " + op + " " + docshare::sql_double_quoted_literal(value);
}

}  // namespace

bool w_szdzcx_sxbj::keyword_type(const base::Str& code, base::Str& type) {
  base::Str found = base::Str::null();
  type = base::Str::null();
  db::execsql.select_into("select gjcbm, gjcsjlx from gw_bmgjcbm where gjcbm = ?",
                          {base::Value(code)}, found, type);
  return !found.is_null();
}

w_szdzcx_sxbj::Compiled w_szdzcx_sxbj::compile(int32_t bh) {
  int32_t select_numbers[2] = {1, 1};
  const auto type_of = [this](int32_t row) {
    base::Str type;
    keyword_type(dw_2.GetItemString(row, "xsnr"), type);
    dw_2.SetItem(row, "xsllx", base::Value(type));
    return type;
  };
  const auto select_piece = [&](int32_t row, const customquery::ResultColumn& column) -> int32_t {
    const base::Str code = dw_2.GetItemString(row, "xsnr");
    const base::Value sfqh(dw_2.GetItemString(row, "sfqh"));
    if (column.name.empty()) {
      bad_definition();
      return kRefused;
    }
    if (is_pseudo_keyword(code)) {
      std::string name;
      if (const int32_t failed = column_name(code, name)) return failed;
      if (db::sqlca.execute("insert into gw_dzcx_select (cxbh, ssb, yjbh, sqlnr, dyjgzd, qhf) "
                            "values (?, ?, ?, ?, ?, ?)",
                            {base::Value(bh), base::Value("1"), base::Value(select_numbers[0]++),
                             base::Value("aa." + name), base::Value(column.name), sfqh}) < 0) {
        return database_error();
      }
      return 0;
    }
    if (db::sqlca.execute("insert into gw_dzcx_select (cxbh, ssb, yjbh, sqlnr, dyjgzd, qhf, bz) "
                          "values (?, ?, ?, ?, ?, ?, ?)",
                          {base::Value(bh), base::Value("2"), base::Value(select_numbers[1]++),
                           base::Value("bb." + column.value_column), base::Value(column.name), sfqh,
                           base::Value(code)}) < 0) {
      return database_error();
    }
    return 0;
  };
  // A limit (kLimitRefused) refuses like a column without a type.
  if (const int32_t stop = customquery::allocate_result_columns(dw_2, type_of, select_piece)) {
    return stop == kFailed ? Compiled::Failed : Compiled::Refused;
  }

  base::Str connective("and");
  int32_t where_numbers[3] = {1, 1, 1};
  for (int32_t row = 1; row <= dw_3.RowCount(); ++row) {
    const base::Str code = dw_3.GetItemString(row, "tjzdm");
    const base::Value tjbh = dw_3.GetItem(row, "tjbh");
    const std::string content = dw_3.GetItemString(row, "tjnr").str();
    const std::string op = dw_3.GetItemString(row, "ysf").str();
    base::Str type;
    const bool defined = keyword_type(code, type);
    const std::string value_column = customquery::value_column(type);
    // A keyword whose definition is gone, or a keyword value of no known type.
    if (!defined || (!is_pseudo_keyword(code) && value_column.empty() && content != "@@@")) {
      bad_definition();
      return Compiled::Refused;
    }
    char kind = '2';
    std::string text;
    if (content == "@@@") {
      kind = '3';
      text = content;
    } else if (is_pseudo_keyword(code)) {
      std::string name;
      if (column_name(code, name) != 0) return Compiled::Failed;
      kind = '1';
      text = "(" + predicate("aa." + name, op, content, Comparand::Quoted) + ")";
    } else {
      const Comparand comparand = docshare::is_keyword_type(type, docshare::kNumberType)
                                      ? Comparand::BareNumber
                                      : Comparand::Quoted;
      text = "(bb.gjcbm=" + sql_string_literal(code.str()) + " and " +
             predicate("bb." + value_column, op, content, comparand) + ")";
    }
    if (db::sqlca.execute(
            "insert into gw_dzcx_where (cxbh, yjbh, yjnr, ssb, ljc, sxh) values (?, ?, ?, ?, ?, ?)",
            {base::Value(bh), base::Value(where_numbers[kind - '1']++), base::Value(text),
             base::Value(std::string(1, kind)), base::Value(connective), tjbh}) < 0) {
      database_error();
      return Compiled::Failed;
    }
    connective = dw_3.GetItemString(row, "glysf");
  }
  return Compiled::Done;
}
