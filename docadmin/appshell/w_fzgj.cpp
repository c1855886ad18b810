// The auxiliary tools window; see w_fzgj.h.
#include "docadmin/appshell/w_fzgj.h"

#include <algorithm>
#include <string>

#include "database/transaction.h"
#include "runtime/system_functions.h"
#include "suite/database_error.h"

namespace {

// What the window's size leaves around the tab, and the tab's size around the lists.
constexpr int32_t kTabMarginX = 60, kTabMarginY = 100;
constexpr int32_t kListMarginX = 60, kListMarginY = 160;

}  // namespace

w_fzgj::w_fzgj() : rt::Window(rt::WindowType::Main) {
  Title = "辅助工具";
  TitleBar = true;
  ControlMenu = true;
  MinBox = false;
  MaxBox = false;
  Resizable = false;
  WindowState = rt::WindowState::Maximized;
  Resize(3500, 2000);

  tab_fzgj.Move(20, 20);
  // The tab comes out at 3440 by 1900, and the list sizes below repeat those two numbers as
  // literals, so a change to the window size or the tab margins has to be made there too.
  tab_fzgj.Resize(3500 - kTabMarginX, 2000 - kTabMarginY);
  tab_fzgj.RaggedRight = true;
  tab_fzgj.BoldSelectedText = true;
  tab_fzgj.FocusOnButtonDown = true;
  for (rt::DataWindow* dw : {&dw_wjql, &dw_dmjc}) {
    dw->Move(20, 20);
    dw->Resize(3440 - kListMarginX, 1900 - kListMarginY);
    dw->VScrollBar = true;
    dw->HScrollBar = true;
    dw->LiveScroll = true;
    dw->BorderStyle = rt::BorderStyle::Lowered;
  }
  dw_wjql.HSplitScroll = true;
  st_gxct.Move(200, 300);
  st_gxct.Resize(3000, 80);
  cb_gxct.Move(1400, 600);
  cb_gxct.Resize(600, 120);
  cb_gxct.Weight = 700;

  // The event's row argument is dropped; the handler works on the list's current row instead.
  dw_wjql.buttonclicked = [this](int32_t, int32_t, const rt::DwObject&) {
    dw_wjql_buttonclicked();
  };
  cb_gxct.clicked = [] { db::execsql.execute("delete from gw_zhjg"); };
  dw_dmjc.buttonclicked = [this](int32_t, int32_t, const rt::DwObject&) {
    dw_dmjc_buttonclicked();
  };
}

// Each list is tied to sqlca before its Retrieve, which needs a transaction to read through.
int32_t w_fzgj::open() {
  dw_wjql.SetTransObject(db::sqlca);
  dw_wjql.Retrieve();
  dw_dmjc.SetTransObject(db::sqlca);
  dw_dmjc.Retrieve();
  return 0;
}

// The tab is sized first because the lists take their size from it: a width of 3500 gives a tab of
// 3440 and lists of 3380. A window smaller than the margins gives 0 rather than a negative size.
int32_t w_fzgj::resize(int16_t, int16_t newwidth, int16_t newheight) {
  tab_fzgj.Resize(int16_t(std::max(0, newwidth - kTabMarginX)),
                  int16_t(std::max(0, newheight - kTabMarginY)));
  for (rt::DataWindow* dw : {&dw_wjql, &dw_dmjc}) {
    dw->Resize(int16_t(std::max(0, tab_fzgj.Width - kListMarginX)),
               int16_t(std::max(0, tab_fzgj.Height - kListMarginY)));
  }
  return 0;
}

// Row 5 of 5 gives 4, row 1 of 1 gives 0, and row 2 of 5 stays 2 because the old row 3 moves up
// into its place.
int32_t w_fzgj::row_target(int32_t row, int32_t count) {
  if (row == count && count > 1) return count - 1;
  if (row == 1 && count == 1) return 0;
  return row;
}

void w_fzgj::dw_wjql_buttonclicked() {
  const int32_t row = dw_wjql.GetRow();
  if (row < 1) return;
  const base::Str shown = dw_wjql.GetItemString(row, "xlh");
  // Worked out before the deletion, while RowCount still includes the row that is about to go.
  const int32_t target = row_target(row, dw_wjql.RowCount());
  // Only answer 1, the OK button, goes on to delete.
  if (rt::MessageBox("注意！！！", "确定删除文件号为： " + shown.str() + "  的文件吗？",
                     rt::Icon::Question, rt::Buttons::OKCancel, 2) != 1) {
    return;
  }
  if (!purge_document(dw_wjql.GetItemString(dw_wjql.GetRow(), "xlh"))) return;
  dw_wjql.Retrieve();
  // A target of 0 means the deleted document was the only one, so there is no row to scroll to.
  if (target > 0) dw_wjql.ScrollToRow(target);
}

bool w_fzgj::purge_document(const base::Str& xlh) {
  static const char* const statements[] = {
      "delete from gw_wjsx where xlh = ?",
      "delete from gw_wjzt where xlh = ?",
      "delete from gw_wjnr where xlh = ?",
      "delete from gw_bmgjcnr where xlh = ?",
  };
  for (const char* sql : statements) {
    // Only a negative result counts as failure, so a document with no rows in one of the tables
    // still goes through. The first failure undoes the deletions before it and skips the rest.
    if (db::sqlca.execute(sql, {base::Value(xlh)}) < 0) {
      suite::roll_back_with_error(db::sqlca);
      return false;
    }
  }
  if (!suite::commit_or_error(db::sqlca)) return false;
  return true;
}

void w_fzgj::dw_dmjc_buttonclicked() {
  const int32_t row = dw_dmjc.GetRow();
  if (row < 1) return;
  const base::Str xlh = dw_dmjc.GetItemString(row, "gw_wjsx_xlh");
  const base::Str gjcbm = dw_dmjc.GetItemString(row, "gw_bmgjcnr_gjcbm");
  // Both codes are needed in the condition: xlh alone would remove every keyword value of the
  // document.
  if (db::execsql.execute("delete from gw_bmgjcnr where xlh = ? and gjcbm = ?",
                          {base::Value(xlh), base::Value(gjcbm)}) < 0) {
    suite::database_error(db::execsql.SQLErrText);
    return;
  }
  // Reached only when the database delete succeeded, so a failed one leaves the row in view.
  dw_dmjc.DeleteRow(row);
}
