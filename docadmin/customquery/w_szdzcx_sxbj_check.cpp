// The editor's check of its conditions before they are compiled and stored: every part
// present, no double quote in a content (the where pieces enclose values in double quotes)
// and no NUL, an operator that suits the keyword's type and a content that can be right for
// it; a range's bounds are found by the compile's own rule. A condition is named by its place
// in the grid, as the administrator sees it.
#include <string>

#include "base/convert.h"
#include "base/value.h"
#include "database/transaction.h"
#include "docadmin/customquery/condition_content.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/system_functions.h"

namespace {

// Null, empty or nothing but blanks.
bool blank(const base::Str& s) { return s.str().find_first_not_of(' ') == std::string::npos; }

}  // namespace

int32_t w_szdzcx_sxbj::check(int32_t roww) {
  dw_3.AcceptText();
  const int32_t rows = dw_3.RowCount();
  int32_t first = 1;
  int32_t last = rows;
  if (roww != 0) {
    if (roww < 1 || roww > rows) return -1;
    first = last = roww;
  }
  for (int32_t n = first; n <= last; ++n) {
    const auto refuse = [n](const std::string& text, const char* title = "错误提示") {
      rt::MessageBox(title, "第" + std::to_string(n) + text);
      return -1;
    };
    const base::Str code = dw_3.GetItemString(n, "tjzdm");
    const base::Str content = dw_3.GetItemString(n, "tjnr");
    const base::Str op = dw_3.GetItemString(n, "ysf");
    if (code.is_null()) return refuse("个条件未选择条件字段名");
    if (content.is_null()) return refuse("个条件内容为空");
    if (op.is_null()) return refuse("个条件未选择条件运算符");
    if (n < rows && dw_3.GetItemString(n, "glysf").is_null()) {
      return refuse("个条件未选择与下一条件的关联符");
    }
    base::Str type;
    if (!keyword_type(code, type)) return refuse("个条件未选择条件字段名");
    if (content.str().find('"') != std::string::npos) {
      return refuse("个条件的条件内容中含有系统保留符\"");
    }
    // A NUL ends the piece for the modules that read it as C text.
    if (content.str().find('\0') != std::string::npos) {
      return refuse("个条件的条件内容中含有空字符");
    }
    const bool marker = content == "@@@";
    if (docshare::is_keyword_type(type, docshare::kCodeType)) {
      if (op == "like") return refuse("个条件是编码型字段条件运算符不能选择《形如》");
      if (op == "between") return refuse("个条件是编码型字段条件运算符不能选择《介于》");
      if (op == "in" || marker) continue;
      int32_t found = 0;
      if (code.str() < "99900") {
        db::execsql.select_into("select count(*) from gw_zhbmb where gjcbm = ? and bm = ?",
                                {base::Value(code), base::Value(content)}, found);
      } else {
        db::execsql.select_into("select count(*) from xt_user where ygbh = ?",
                                {base::Value(content)}, found);
      }
      if (found < 1) return refuse("个条件是编码型字段但其条件内容在相关编码表中未找到");
    } else if (docshare::is_keyword_type(type, docshare::kTextType)) {
      if (op == "between") return refuse("个条件是字符型字段条件运算符不能选择《介于》");
      if (op == ">") return refuse("个条件是字符型字段条件运算符不能选择《大于》");
      if (op == "<") return refuse("个条件是字符型字段条件运算符不能选择《小于》");
    } else if (docshare::is_keyword_type(type, docshare::kDateType)) {
      if (op == "like") return refuse("个条件是日期型字段条件运算符不能选择《形如》");
      if (op == "in") return refuse("个条件是日期型字段条件运算符不能选择《包含于》");
      if (marker) continue;
      if (!(op == "between")) {
        if (!base::IsDate(content)) return refuse("个条件是日期型字段其条件内容不是有效的日期");
      } else if (content.str().find("' and '") == std::string::npos ||
                 !customquery::has_range_bounds(content.str())) {
        return refuse(
            "个条件是日期型字段且选择了《介于》条件运算符其正确语法应为：'yyyy/mm/dd' and "
            "'yyyy/mm/dd'",
            "条件内容语法错误");
      }
    } else if (docshare::is_keyword_type(type, docshare::kNumberType)) {
      if (op == "like") return refuse("个条件是数字型字段条件运算符不能选择《形如》");
      if (op == "in") return refuse("个条件是数字型字段条件运算符不能选择《包含于》");
      if (marker) continue;
      if (!(op == "between")) {
        if (!base::IsNumber(content)) return refuse("个条件是数字型字段其条件内容不是有效的数字");
      } else if (!customquery::has_range_bounds(content.str())) {
        return refuse("个条件是数字型字段且选择了《介于》条件运算符其正确语法应为：xxx and xxx",
                      "条件内容语法错误");
      }
    }
  }
  dw_1.AcceptText();
  if (blank(dw_1.GetItemString(rece.currentrow, "flbm"))) {
    dw_1.SetItem(rece.currentrow, "qdflf", base::Value("0"));
  }
  return 0;
}
