// The custom-query definition editor: its controls, its opening and its add, delete and
// cancel buttons; see w_szdzcx_sxbj.h.
#include "docadmin/customquery/w_szdzcx_sxbj.h"

#include <cassert>
#include <limits>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/value.h"
#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace {

// The result columns in the preview's order.
std::vector<std::string> result_columns() {
  // The ranges repeat the limits of allocate_result_columns (10, 5 and 10). If a limit changes
  // there, it must change here too, or the preview would never show or hide the added columns.
  std::vector<std::string> out;
  for (int i = 1; i <= 10; ++i) out.push_back("s" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) out.push_back("d" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) out.push_back("m" + std::to_string(i));
  return out;
}

void place_button(rt::CommandButton& b, int32_t x, int32_t y, int16_t tab_order) {
  b.Move(x, y);
  b.Resize(402, 112);
  b.TabOrder = tab_order;
  b.FaceName = "Arial";
  b.TextSize = -10;
  b.Weight = 400;
}

}  // namespace

w_szdzcx_sxbj::w_szdzcx_sxbj() : rt::Window(rt::WindowType::Response) {
  Title = "Untitled";
  Resize(3534, 1752);
  place_button(cb_4, 786, 1468, 30);
  // Add and delete start disabled because the dialog opens on page 1, where add_row and delete_row
  // have nothing to act on.
  cb_4.Enabled = false;
  place_button(cb_3, 343, 1468, 30);
  cb_3.Enabled = false;
  place_button(cb_2, 2697, 1476, 30);
  place_button(cb_1, 2213, 1472, 20);
  tab_1.Move(73, 100);
  tab_1.Resize(3378, 1260);
  tab_1.TabOrder = 10;
  for (rt::TabPage* p :
       {&tabpage_sx, &tabpage_lie, &tabpage_tj, &tabpage_z, &tabpage_kzxfw, &tabpage_yl}) {
    p->Move(18, 112);
    p->Resize(3342, 1132);
  }
  dw_1.Move(165, 100);
  dw_1.Resize(2706, 888);
  dw_1.Border = false;
  dw_2.Move(27, 40);
  dw_2.Resize(3291, 1004);
  dw_2.HScrollBar = true;
  dw_3.Move(46, 40);
  dw_3.Resize(3282, 992);
  st_2.Move(1211, 68);
  st_2.Resize(402, 64);
  st_1.Move(46, 72);
  st_1.Resize(402, 64);
  dw_6.Move(1207, 144);
  dw_6.Resize(1166, 940);
  dw_5.Move(41, 148);
  dw_5.Resize(1079, 932);
  dw_5.BorderStyle = rt::BorderStyle::Lowered;
  for (rt::DataWindow* d : {&dw_6, &dw_5}) {
    d->HScrollBar = true;
    d->VScrollBar = true;
  }
  dw_4.Move(37, 36);
  dw_4.Resize(3269, 992);
  dw_4.HScrollBar = true;
  dw_4.VScrollBar = true;

  cb_3.clicked = [this] {
    add_row();
    return 0;
  };
  cb_4.clicked = [this] {
    delete_row();
    return 0;
  };
  cb_2.clicked = [this] { return rt::Close(*this); };
  cb_1.clicked = [this] { confirm(); };
  // Connected last, when the controls and buttons have their starting state.
  connect_pages();
}

int32_t w_szdzcx_sxbj::open() {
  if (auto* p = rt::message.PowerObjectParmAs<pass_var_dzcx1>()) rece = *p;
  // The null test must come first, since the row count is read through the pointer. Later code
  // uses rece.currentrow without testing it again, so this is the one place that guards it.
  if (rece.jcsx == nullptr || rece.currentrow < 1 || rece.currentrow > rece.jcsx->RowCount()) {
    return rt::Close(*this);
  }
  dw::DataStore* list_users = nullptr;
  dw::DataStore* users = nullptr;
  rece.jcsx->GetChild("bzr", list_users);
  dw_1.GetChild("bzr", users);
  rece.jcsx->ShareData(dw_1);
  // The drop-down list of bzr has rows of its own, so it is shared separately from the header
  // rows; the dialog then needs no query for it.
  if (list_users != nullptr && users != nullptr) list_users->ShareData(*users);
  dw::DataStore* dates = nullptr;
  if (dw_1.GetChild("jzrqzd", dates) == 1 && dates != nullptr) {
    dates->SetTransObject(db::sqlca);
    dates->Retrieve();
  }
  // Sharing rows does not share the current row, so dw_1 has to be moved to the header being
  // edited.
  dw_1.SetRow(rece.currentrow);
  dw_1.ScrollToRow(rece.currentrow);

  // Needs the shared rows in place, because the number is read from dw_1.
  const int32_t bh = query_number();
  Title = "编辑定制查询属性---" + dw_1.GetItemString(rece.currentrow, "cxmc").str();
  base::Str cxfs = dw_1.GetItemString(rece.currentrow, "cxfs");
  // A null cxfs counts as "s", as it does in line_text. With any other value the jzrqzd field and
  // its label are shown.
  if (cxfs.is_null()) cxfs = base::Str("s");
  if (cxfs.str() != "s") dw_1.Modify("t_1.visible=1 jzrqzd.visible=1");
  base::Str qdflf = dw_1.GetItemString(rece.currentrow, "qdflf");
  if (qdflf.is_null()) qdflf = base::Str("0");
  if (qdflf.str() == "1") dw_1.Modify("t_5.visible=1 flbm.visible=1");

  dw_2.SetTransObject(db::sqlca);
  dw_2.Retrieve(bh);
  tabpage = 1;
  dw_3.SetTransObject(db::sqlca);
  const int32_t conditions = dw_3.Retrieve(bh);
  // Takes the number of the last row as the highest, which relies on dw_3 delivering its rows in
  // ascending tjbh order. If the last row has 7, the next added condition gets 8; with no rows or
  // a failed retrieval counting starts at 1.
  tjxh_max = conditions >= 1 ? dw_3.GetItem(conditions, "tjbh").long_value() : 0;
  dw_5.SetTransObject(db::sqlca);
  dw_6.SetTransObject(db::sqlca);
  dw_5.Retrieve(bh);
  dw_6.Retrieve(bh);
  // Makes dw_5 the target of add and delete on page 5 until the other list is marked.
  jd = 1;
  return 0;
}

int32_t w_szdzcx_sxbj::query_number() const {
  // Each list row the editor adds carries this number in cxbh, which ties it to the header.
  return dw_1.GetItem(rece.currentrow, "bh").long_value();
}

void w_szdzcx_sxbj::add_row() {
  const int32_t bh = query_number();
  switch (tabpage) {
    case 2: {
      const int32_t row = dw_2.InsertRow(0);
      dw_2.SetItem(row, "cxbh", base::Value(bh));
      // New rows start with the width held in xskdd, 10 at first, or with a null width when it
      // holds none.
      dw_2.SetItem(row, "xskd", xskdd ? base::Value(*xskdd) : base::Value::null(base::Kind::Long));
      break;
    }
    case 3: {
      const int32_t row = dw_3.InsertRow(0);
      dw_3.SetItem(row, "cxbh", base::Value(bh));
      // tjxh_max only rises, so no condition number is handed out twice.
      assert(tjxh_max < std::numeric_limits<int32_t>::max());
      dw_3.SetItem(row, "tjbh", base::Value(tjxh_max + 1));
      // The connective joins this condition to the one after it: compile stores it with the next
      // row's piece.
      dw_3.SetItem(row, "glysf", base::Value("and"));
      ++tjxh_max;
      break;
    }
    case 5: {
      // Any jd other than 2 means dw_5; delete_row makes the same choice, and the two must agree.
      rt::DataWindow& scope = jd == 2 ? dw_6 : dw_5;
      scope.SetItem(scope.InsertRow(0), "cxbh", base::Value(bh));
      break;
    }
    default:
      break;
  }
}

void w_szdzcx_sxbj::delete_row() {
  // Pages without an editable list give null and the button does nothing. Deleting a condition
  // leaves tjxh_max alone, so the remaining numbers keep their gaps.
  rt::DataWindow* list = tabpage == 2   ? &dw_2
                         : tabpage == 3 ? &dw_3
                         : tabpage == 5 ? (jd == 2 ? &dw_6 : &dw_5)
                                        : nullptr;
  // GetRow is 0 when the list has no current row, for instance when it is empty.
  if (list != nullptr && list->GetRow() > 0) list->DeleteRow(list->GetRow());
}

int32_t w_szdzcx_sxbj::preview() {
  const int32_t n = dw_2.RowCount();
  // The single row gives the layout something to show; it is inserted once and reused by later
  // previews.
  if (dw_4.RowCount() == 0) dw_4.InsertRow(0);
  // Every possible result column is switched on or off, not just those in use, so a column shown
  // by an earlier preview disappears once no row names it. Each one has a heading object with the
  // suffix _t that follows it.
  for (const std::string& c : result_columns()) {
    bool named = false;
    for (int32_t r = 1; r <= n && !named; ++r) named = dw_2.GetItemString(r, "jgbzdm").str() == c;
    dw_4.set_object_property(c, "visible", named ? "1" : "0");
    dw_4.set_object_property(c + "_t", "visible", named ? "1" : "0");
  }
  // Left edge of the next column. Widths 50 and 300 give a column at 9 that is 100 wide and one at
  // 114 that is 300 wide, leaving x at 419.
  int32_t x = 9;
  // Columns are placed by their xssxh value, not by grid position. The inner search stops at the
  // first row with order number k; a k that no row has is passed over without leaving a gap.
  for (int32_t k = 1; k <= n; ++k) {
    int32_t row = 0;
    for (int32_t r = 1; r <= n && row == 0; ++r) {
      const base::Value order = dw_2.GetItem(r, "xssxh");
      if (!order.is_null() && order.long_value() == k) row = r;
    }
    if (row == 0) continue;
    const base::Value kd = dw_2.GetItem(row, "xskd");
    // Null and anything under 100 become 100, so a new row's default width of 10 is drawn as 100.
    // Only the preview is affected; xskd keeps its value.
    const int32_t w = kd.is_null() || kd.long_value() < 100 ? 100 : kd.long_value();
    const base::Str column = dw_2.GetItemString(row, "jgbzdm");
    // Left before x moves on, so a row without a result column takes up no space.
    if (column.is_null()) continue;
    const base::Str title = dw_2.GetItemString(row, "xslm");
    dw_4.set_object_property(column.str(), "x", std::to_string(x));
    dw_4.set_object_property(column.str(), "width", std::to_string(w));
    dw_4.set_object_property(column.str() + "_t", "x", std::to_string(x));
    dw_4.set_object_property(column.str() + "_t", "width", std::to_string(w));
    // Without a title of its own the column is headed by its result column name, such as s1.
    dw_4.set_object_property(column.str() + "_t", "text",
                             title.is_null() ? column.str() : title.str());
    x += w + 5;
  }
  // Derived from where the last column ended: x at 419 gives a width of 408 and halves of 204, so
  // the left line starts at 0 and the right one at 205.
  const int32_t width = x - 11;
  const int32_t half = width / 2;
  const int32_t row = rece.currentrow;
  // A null text leaves the object's present text untouched, which is how line_text answers that a
  // line is not to be set.
  auto set_text = [this](const char* object, const base::Str& text) {
    if (!text.is_null()) dw_4.set_object_property(object, "text", text.str());
  };
  for (const char* t : {"t_title1", "t_title2"}) {
    dw_4.set_object_property(t, "x", "0");
    dw_4.set_object_property(t, "width", std::to_string(width));
  }
  set_text("t_title1", dw_1.GetItemString(row, "cxmc"));
  set_text("t_title2", line_text(dw_1.GetItemString(row, "fbtlx"), dw_1.GetItemString(row, "fbt")));
  dw_4.set_object_property("t_zsj", "x", "0");
  dw_4.set_object_property("t_zsj", "width", std::to_string(half));
  set_text("t_zsj", line_text(dw_1.GetItemString(row, "zltlx"), dw_1.GetItemString(row, "zlt")));
  dw_4.set_object_property("t_ysj", "x", std::to_string(half + 1));
  dw_4.set_object_property("t_ysj", "width", std::to_string(half));
  set_text("t_ysj", line_text(dw_1.GetItemString(row, "yltlx"), dw_1.GetItemString(row, "ylt")));
  return 0;
}

// Kind "1", also assumed for null, gives the fixed text, "2" the query date and "3" a date range.
// Any other kind gives null.
base::Str w_szdzcx_sxbj::line_text(const base::Str& kind, const base::Str& text) {
  const std::string k = kind.is_null() ? "1" : kind.str();
  const std::string today = base::String(base::Value(rt::Today()), "yyyy年mm月dd日").str();
  if (k == "1") return text;
  if (k == "2") return base::Str("查询日期：" + today);
  if (k != "3") return base::Str::null();
  const base::Str mode = dw_1.GetItemString(rece.currentrow, "cxfs");
  // A range line makes sense only when cxfs is set to something other than "s", the same test by
  // which open shows jzrqzd.
  if (mode.is_null() || mode.str() == "s") return base::Str::null();
  base::Str name;
  // The name of the date keyword chosen in jzrqzd. If the look-up fails or finds no name, the
  // range is still shown, just with nothing before the colon.
  if (db::sqlca.select_into("select gjcmc from gw_bmgjcbm where gjcbm = ?",
                            {base::Value(dw_1.GetItemString(rece.currentrow, "jzrqzd"))},
                            name) != 0 ||
      name.is_null()) {
    name = base::Str("");
  }
  // Both ends are today's date, since the preview has no real range to show.
  return base::Str(name.str() + "：从" + today + "到" + today);
}
