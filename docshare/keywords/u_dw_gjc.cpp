// The keyword entry form: the keyword list over the scratch rows, the generated form and the
// save of its values.
#include "docshare/keywords/u_dw_gjc.h"

#include "base/text.h"
#include "database/transaction.h"
#include "docshare/keywords/keyword_forms.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/system_functions.h"

namespace {

// The four keyword types and their fields.
struct Kind {
  // The code as stored in the keyword's type; kind_of compares against it.
  const char* type;
  // Joined with a running number it names the field, and lay_out tests its first letter to choose
  // masks, drop-downs and the source of the value.
  const char* prefix;
  // The item selected from the dummy table under the field's name, so it decides the generated
  // field's data type.
  const char* dummy;
  int32_t width;  // 0: the generated width stays
};
constexpr Kind kKinds[] = {{docshare::kTextType, "s", "sss", 1500},
                           {docshare::kCodeType, "b", "bbb", 0},
                           {docshare::kDateType, "d", "ddd", 500},
                           {docshare::kNumberType, "n", "nnn", 450}};

// Answers a pointer into kKinds, whose distance from the start also picks the type's counter in
// lay_out. A null or unknown type gives nullptr, and such a row gets no field.
const Kind* kind_of(const base::Str& type) {
  for (const Kind& k : kKinds)
    if (docshare::is_keyword_type(type, k.type)) return &k;
  return nullptr;
}

// The six Modify strings, applied in this order.
enum { kLabels, kTabs, kMasks, kPositions, kDropDowns, kFormats, kStrings };

constexpr int32_t kConsultColour = 80269524;
constexpr int32_t kMandatoryColour = 134217857;

}  // namespace

u_dw_gjc::u_dw_gjc(rt::GraphicObject* parent, std::string name)
    : rt::DataWindow(parent, std::move(name)) {
  Resize(690, 400);
  Title = "none";
  LiveScroll = true;
  Border = true;
  BorderStyle = rt::BorderStyle::Lowered;
}

// Merges two sources into gjc_zjgx before any form exists: the keywords bound along the path, then
// the document's stored values, each laid over the row with the same gjcbm or added at the end.
// The merged values live only in this list; the scratch table is not updated with them.
int16_t u_dw_gjc::create_dw(const base::Str& wjlb_in, const base::Str& wjxlh_in) {
  rt::SetPointer(rt::Pointer::HourGlass);
  // Replaced before the early returns, so that a save after a build that shows nothing finds no
  // rows and cannot write fields of the form left on screen.
  gjc_zjgx = docshare::new_keyword_list();
  dw::DataStore values("dw_gjcnr_cx");
  values.SetTransObject(db::execsql);
  const base::Str wjlb = wjlb_in.is_null() ? base::Str() : wjlb_in;
  const base::Str wjxlh = wjxlh_in.is_null() ? base::Str() : wjxlh_in;
  if (wjlb.empty() && wjxlh.empty()) return 100;

  const int32_t bound =
      docshare::rebuild_scratch_rows(*gjc_zjgx, wjlb, docshare::ScratchOrder::Displayed);
  if (bound < 0) return -1;
  if (!wjxlh.empty() && values.Retrieve(wjxlh) > 0) {
    for (int32_t v = 1; v <= values.RowCount(); ++v) {
      const base::Str gjcbm = values.GetItemString(v, "gjcbm");
      // RowCount is read again for each value, so the search also covers rows added by earlier
      // passes. With no bound rows the search is skipped and each value gets a row of its own.
      int32_t row = bound > 0 ? gjc_zjgx->find_eq({{"gjcbm", gjcbm}}, 1, gjc_zjgx->RowCount()) : 0;
      if (row < 1) {
        row = gjc_zjgx->InsertRow(0);
        gjc_zjgx->SetItem(row, "gjcbm", gjcbm);
        // A type that stays null matches no Kind, so a keyword without a definition stays in the
        // list but gets no field.
        base::Str gjcmc = base::Str::null(), gjcsjlx = base::Str::null();
        db::execsql.select_into("select gjcmc , gjcsjlx from gw_bmgjcbm where gjcbm = ?", {gjcbm},
                                gjcmc, gjcsjlx);
        gjc_zjgx->SetItem(row, "gjchzm", gjcmc);
        gjc_zjgx->SetItem(row, "gjclx", gjcsjlx);
      }
      // All three typed values are copied without looking at the type; lay_out later picks the one
      // that fits.
      gjc_zjgx->SetItem(row, "nr_zf", values.GetItem(v, "gjcnr_str"));
      gjc_zjgx->SetItem(row, "nr_rq", values.GetItem(v, "gjcnr_datetime"));
      gjc_zjgx->SetItem(row, "nr_sz", values.GetItem(v, "gjcnr_money"));
    }
  }
  if (gjc_zjgx->RowCount() < 1) return 100;
  return lay_out(wjxlh);
}

// Works in two passes around generate. The first collects select items and properties and records
// each field name in bz; the second needs the finished form, because drop-down children and the
// entry row exist only then.
int16_t u_dw_gjc::lay_out(const base::Str& wjxlh) {
  const bool editing = edit_enabled;
  docshare::FormLayout layout(kStrings);
  if (!editing) layout.set(kTabs, "datawindow", "color", kConsultColour);
  // One counter per entry of kKinds, in the same order. A fifth type would need a fifth 1 here, or
  // its first field would be numbered 0.
  int32_t numbers[std::size(kKinds)] = {1, 1, 1, 1};
  int32_t tab = 10;
  dw::DataStore& list = *gjc_zjgx;
  for (int32_t r = 1; r <= list.RowCount(); ++r) {
    const Kind* k = kind_of(list.GetItemString(r, "gjclx"));
    // A skipped row uses up neither a field number nor a tab position.
    if (k == nullptr) continue;
    const base::Str name = list.GetItemString(r, "gjchzm");
    const base::Value sfbl = list.GetItemNumber(r, "sfbl");
    const int32_t width = docshare::label_width(name, 32);
    int32_t& number = numbers[k - kKinds];
    // Numbers run per type: a text, a date and another text become s1, d1 and s2, with labels
    // s1_t, d1_t and s2_t.
    const std::string field = k->prefix + std::to_string(number);
    const std::string label = field + "_t";
    layout.column(k->dummy, field);
    // This is the only link from a keyword to its field; the passes below and save find the field
    // through it.
    list.SetItem(r, "bz", base::Str(field));

    layout.set_text(kLabels, label, "text", name.str());
    layout.set(kLabels, label, "alignment", 0);
    // Rows added for stored values never had sfbl set here, so a null has to count as optional.
    if (sfbl.is_null() || sfbl.real() == 0) {
      layout.set(kLabels, label, "background.mode", 1);
    } else {
      layout.set(kLabels, label, "background.mode", 0);
      layout.set(kLabels, label, "color", kMandatoryColour);
    }
    if (editing) {
      layout.set(kTabs, field, "tabsequence", tab);
    } else {
      layout.set(kTabs, field, "background.color", kConsultColour);
    }
    if (k->prefix[0] == 'd') {
      layout.set_text(kMasks, field, "editmask.mask", "yyyy/mm/dd");
      layout.set_text(kFormats, field, "format", "yyyy/mm/dd");
    } else if (k->prefix[0] == 'n') {
      layout.set_text(kMasks, field, "editmask.mask", "##########.00");
      layout.set_text(kFormats, field, "format", "#,###,###,###.00");
    }
    layout.set(kPositions, label, "x", 5);
    layout.set(kPositions, label, "width", width);
    // An 8-byte name gives a width of 256, so the label runs from 5 to 261 and the field starts at
    // 286.
    layout.set(kPositions, field, "x", width + 30);
    if (k->width > 0) layout.set(kPositions, field, "width", k->width);
    if (k->prefix[0] == 'b') {
      // The user sees bmnr while the field holds bm, the code that save writes.
      layout.set_text(kDropDowns, field, "dddw.name", "dddw_zhbmb");
      layout.set_text(kDropDowns, field, "dddw.displaycolumn", "bmnr");
      layout.set_text(kDropDowns, field, "dddw.datacolumn", "bm");
      layout.set_text(kDropDowns, field, "dddw.vscrollbar", "yes");
    }
    tab += 10;
    ++number;
  }
  layout.generate(*this);

  for (int32_t r = 1; r <= list.RowCount(); ++r) {
    if (!(list.GetItemString(r, "gjclx") == "bm")) continue;
    dw::DataStore* child = nullptr;
    if (GetChild(list.GetItemString(r, "bz").str(), child) != 1) continue;
    child->SetTransObject(db::sqlca);
    // Anything below 1 counts as no codes, a failed retrieve included, and the list then gets one
    // blank row.
    if (child->Retrieve(list.GetItemString(r, "gjcbm")) < 1) child->InsertRow(0);
  }
  // Create has left the form without rows, so this becomes row 1, the row save reads.
  const int32_t row = InsertRow(0);
  if (base::Len(wjxlh) > 0) {
    for (int32_t r = 1; r <= list.RowCount(); ++r) {
      const Kind* k = kind_of(list.GetItemString(r, "gjclx"));
      if (k == nullptr) continue;
      // Text and code keywords share nr_zf; dates and numbers have columns of their own.
      const char* source = k->prefix[0] == 'd' ? "nr_rq" : k->prefix[0] == 'n' ? "nr_sz" : "nr_zf";
      SetItem(row, list.GetItemString(r, "bz").str(), list.GetItem(r, source));
    }
  }
  return 0;
}

// Writes all fields in one sqlca transaction: each keyword is counted first, then updated or
// inserted, and the single commit stands after the loop.
int16_t u_dw_gjc::save(const base::Str& wjxlh) {
  save_error.clear();
  // Moves an edit still in progress into the row; without it the last typed value would be missed.
  AcceptText();
  if (!edit_enabled) return 0;
  if (wjxlh.is_null()) return 100;
  int32_t documents = 0;
  db::sqlca.select_into("select count(*) from gw_wjsx where xlh = ?", {wjxlh}, documents);
  if (documents < 1) return 100;
  // Before the first build there is no list, which counts as zero rows.
  const int32_t rows = gjc_zjgx ? gjc_zjgx->RowCount() : 0;
  for (int32_t r = 1; r <= rows; ++r) {
    const base::Str gjcbm = gjc_zjgx->GetItemString(r, "gjcbm");
    const base::Str gjclx = gjc_zjgx->GetItemString(r, "gjclx");
    const std::string bz = gjc_zjgx->GetItemString(r, "bz").str();
    const base::Value sfbl = gjc_zjgx->GetItemNumber(r, "sfbl");
    const bool mandatory = !sfbl.is_null() && sfbl.real() == 1;
    int32_t stored = 0;
    // Runs on the same connection as the writes, so it sees a row inserted earlier in this loop
    // and a repeated keyword is updated, not inserted twice.
    db::sqlca.select_into("select count(*) from gw_bmgjcnr where xlh = ? and gjcbm = ?",
                          {wjxlh, gjcbm}, stored);
    const char* column = nullptr;
    base::Value value;
    bool text = false;
    if (docshare::is_keyword_type(gjclx, docshare::kNumberType)) {
      column = "gjcnr_money";
      value = GetItemDecimal(1, bz);
    } else if (docshare::is_keyword_type(gjclx, docshare::kTextType) ||
               docshare::is_keyword_type(gjclx, docshare::kCodeType)) {
      column = "gjcnr_str";
      value = base::Value(GetItemString(1, bz));
      text = true;
    } else if (docshare::is_keyword_type(gjclx, docshare::kDateType)) {
      column = "gjcnr_datetime";
      value = GetItemDateTime(1, bz);
    } else {
      // A type outside the four has no field to read, so its stored value stays untouched.
      continue;
    }
    // A mandatory text counts a null as empty; blanks are a value.
    if (mandatory && (text ? value.text().empty() : value.is_null())) {
      // Takes back the rows already written: if the third keyword lacks its value, the first two
      // are undone as well.
      db::sqlca.rollback();
      return kMandatoryWithoutValue;
    }
    // The column name comes from the literals above, so only bound parameters carry data. The
    // update touches just the column of the keyword's type.
    if (stored > 0) {
      db::sqlca.execute(
          std::string("update gw_bmgjcnr set ") + column + " = ? where xlh = ? and gjcbm = ?",
          {value, wjxlh, gjcbm});
    } else {
      db::sqlca.execute(std::string("insert into gw_bmgjcnr ( xlh , gjcbm , ") + column +
                            " ) values ( ? , ? , ? )",
                        {wjxlh, gjcbm, value});
    }
    if (db::sqlca.SQLCode < 0) {
      // Code and text are copied first because the rollback resets them.
      const int32_t code = db::sqlca.SQLCode;
      save_error = db::sqlca.SQLErrText;
      db::sqlca.rollback();
      return static_cast<int16_t>(code);
    }
  }
  if (!db::sqlca.commit()) {
    // A commit can fail without a negative SQLCode; -1 then keeps the answer negative.
    const int32_t code = db::sqlca.SQLCode < 0 ? db::sqlca.SQLCode : -1;
    save_error = db::sqlca.SQLErrText;
    db::sqlca.rollback();
    return static_cast<int16_t>(code);
  }
  return 0;
}

int16_t u_dw_gjc::check() { return 0; }
