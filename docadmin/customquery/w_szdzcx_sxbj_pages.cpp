// The custom-query editor's page events: the page change with the add and delete buttons, the
// header form's shown fields and classification picker, the display columns' content source,
// sum flag and width, the conditions' value picker and the active run-scope list; see
// w_szdzcx_sxbj.h. Nothing here writes to the database.
#include <string>

#include "base/value.h"
#include "database/transaction.h"
#include "docadmin/customquery/result_columns.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docshare/functions/sql_literal.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/pass_var_bm.h"

namespace {

// The keyword's type and name; empty text for both when it has no definition row.
struct Keyword {
  base::Str type{""};
  base::Str name{""};
};

Keyword keyword(const base::Str& code) {
  Keyword k;
  db::execsql.select_into("select gjcsjlx, gjcmc from gw_bmgjcbm where gjcbm = ?",
                          {base::Value(code)}, k.type, k.name);
  return k;
}

void show_pair(rt::DataWindow& dw, const char* label, const char* field, bool shown) {
  const char* v = shown ? "1" : "0";
  dw.set_object_property(label, "visible", v);
  dw.set_object_property(field, "visible", v);
}

}  // namespace

void w_szdzcx_sxbj::connect_pages() {
  tab_1.selectionchanged = [this](int32_t, int32_t newindex) {
    tabpage = static_cast<int16_t>(newindex);
    const bool rows = tabpage == 2 || tabpage == 3 || tabpage == 5;
    cb_3.Enabled = rows;
    cb_4.Enabled = rows;
    if (tabpage != 6) return 0;
    // The result columns by each row's own type, then the layout unless a limit refused.
    dw_2.AcceptText();
    const int32_t refused = customquery::allocate_result_columns(
        dw_2, [this](int32_t row) { return dw_2.GetItemString(row, "xsllx"); });
    if (refused == 0) preview();
    return 0;
  };

  dw_1.itemchanged = [this](int32_t, const rt::DwObject& dwo, const std::string& data) {
    dw_1.AcceptText();
    if (dwo.name == "cxfs") show_pair(dw_1, "t_1", "jzrqzd", data != "s");
    if (dwo.name == "qdflf") show_pair(dw_1, "t_5", "flbm", data == "1");
    return 0;
  };
  dw_1.doubleclicked = [this](int32_t, int32_t, int32_t, const rt::DwObject&) {
    dw_1.AcceptText();
    if (dw_1.GetColumnName() == "flbm") pick_classification();
    return 0;
  };
  dw_1.key = [this](rt::Key key, int32_t) {
    dw_1.AcceptText();
    if (key == rt::Key::F2 && dw_1.GetColumnName() == "flbm") pick_classification();
    return 0;
  };

  dw_2.itemchanged = [this](int32_t row, const rt::DwObject& dwo, const std::string& data) {
    dw_2.AcceptText();
    if (dwo.name == "xsnr") {
      const Keyword k = keyword(base::Str(data));
      dw_2.SetItem(row, "xsllx", base::Value(k.type));
      dw_2.SetItem(row, "xslm", base::Value(k.name));
      return 0;
    }
    if (dwo.name != "sfqh") return 0;
    const base::Str type = dw_2.GetItemString(row, "xsllx");
    if (type.is_null()) {
      rt::MessageBox("提示", "你必须先选择一个列内容来源");
      dw_2.SetItem(row, "sfqh", base::Value("0"));
      return 0;
    }
    if (data == "1" && type.str() != docshare::kNumberType) {
      rt::MessageBox("提示", "要求和列的类型必须是数字型");
      dw_2.SetItem(row, "sfqh", base::Value("0"));
      return 1;
    }
    return 0;
  };
  dw_2.rowfocuschanging = [this](int32_t currentrow, int32_t) {
    dw_2.AcceptText();
    if (currentrow > 0) keep_width(currentrow);
    return 0;
  };
  dw_2.losefocus = [this] {
    dw_2.AcceptText();
    if (dw_2.GetRow() > 0) keep_width(dw_2.GetRow());
  };

  dw_3.key = [this](rt::Key key, int32_t) {
    if (key != rt::Key::F2) return 0;
    dw_3.AcceptText();
    if (dw_3.GetColumnName() == "tjnr") pick_code();
    return 0;
  };

  dw_5.getfocus = [this] { mark_scope(1); };
  dw_6.getfocus = [this] { mark_scope(2); };
}

void w_szdzcx_sxbj::pick_classification() {
  const int32_t row = dw_1.GetRow();
  const base::Str passed = dw_1.GetItemString(row, "flbm");
  rt::OpenWithParm("w_xzwjlb", passed, this);
  // A chooser closed through its frame replies nothing: that is a cancel.
  if (!rt::message.ReplySet()) return;
  const base::Str answer = rt::message.StringParm;
  if (answer.is_null() || answer.str().empty() || answer.str() == "^") return;
  if (!passed.is_null() && answer.str() == passed.str()) return;
  dw_1.SetItem(row, "flbm", base::Value(answer.str().substr(0, answer.str().size() - 1)));
}

void w_szdzcx_sxbj::keep_width(int32_t row) {
  const base::Value width = dw_2.GetItem(row, "xskd");
  if (width.is_null()) {
    xskdd.reset();
    return;
  }
  xskdd = static_cast<int32_t>(width.long_value());
  if (*xskdd < 1) rt::MessageBox("提示", "列宽度应大于0");
}

void w_szdzcx_sxbj::pick_code() {
  const int32_t row = dw_3.GetRow();
  const base::Str code = dw_3.GetItemString(row, "tjzdm");
  if (code.is_null()) return;
  const Keyword k = keyword(code);
  if (k.type.str() != docshare::kCodeType) return;
  suite::pass_var_bm request;
  request.sqlsyn = base::Str("select bm,bmnr from gw_zhbmb where gjcbm=" +
                             docshare::sql_string_literal(code.str()));
  request.dwform = base::Str("bm_t.text='编码'~tbmnr_t.text='编码内容'");
  request.return_colname = base::Str("bm");
  rt::OpenWithParm("w_choose_bm", request, this);
  // A chooser left without a choice replies nothing, and the content stays.
  if (!rt::message.ReplySet()) return;
  dw_3.SetItem(row, "tjnr", base::Value(rt::message.StringParm));
}

void w_szdzcx_sxbj::mark_scope(int16_t list) {
  jd = list;
  dw_5.BorderStyle = list == 1 ? rt::BorderStyle::Lowered : rt::BorderStyle::Box;
  dw_6.BorderStyle = list == 2 ? rt::BorderStyle::Lowered : rt::BorderStyle::Box;
}
