// The keyword condition form: its build over the scratch rows, its check and its parts.
#include "docshare/keywords/u_dw_gjc_tj.h"

#include <span>
#include <utility>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docshare/functions/sql_literal.h"
#include "docshare/keywords/keyword_forms.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/system_functions.h"

namespace {

// An operator as the list shows it and as the condition writes it.
using Choice = std::pair<const char*, const char*>;

// Describes how one keyword type appears in a condition line. The span points at the constant
// tables below, which live as long as the program.
struct Kind {
  // Also the start of the names of the connective and operator fields, as in rqlj1 and rqtj1.
  const char* type;
  const char* letter;  // the value field's prefix
  // Dates and numbers use the text item too, because a condition may hold several values, such as
  // 10,20 for between.
  const char* dummy;
  // Zero also marks the code type: create_dw and fill_lists test it to decide on a code drop-down.
  int32_t width;  // 0: the generated width and height stay
  std::span<const Choice> operators;
};

// Constant tables, so the form's file runs nothing before main.
constexpr Choice kText[] = {{"等于", "="}, {"好像", "like"}};
// Codes are compared for equality only.
constexpr Choice kCode[] = {{"等于", "="}};
constexpr Choice kCompare[] = {
    {"等于", "="}, {"大于", ">"}, {"小于", "<"}, {"不等于", "<>"}, {"在...之间", "between"}};

constexpr Kind kKinds[] = {
    {docshare::kTextType, "s", "sss", 1500, kText},
    {docshare::kCodeType, "b", "bbb", 0, kCode},
    {docshare::kDateType, "d", "sss", 500, kCompare},
    {docshare::kNumberType, "n", "sss", 450, kCompare},
};

// getdata answers the first of these, and, when no connective was chosen.
constexpr Choice kConnectives[] = {{"并且", "and"}, {"或者", "or"}, {"排除", "not"}};

const Kind* kind_of(const base::Str& type) {
  for (const Kind& k : kKinds)
    if (docshare::is_keyword_type(type, k.type)) return &k;
  return nullptr;
}

// The type code a value field's prefix letter belongs to ("" for none).
std::string type_of_letter(const std::string& bz) {
  // Reverses the naming done in create_dw: d2 leads to rq, from which callers build rqtj2 or
  // rqlj2. An empty name gives an empty type.
  for (const Kind& k : kKinds)
    if (!bz.empty() && bz[0] == k.letter[0]) return k.type;
  return "";
}

// The seven Modify strings, applied in this order.
enum { kLabels, kTabs, kX, kCodeLists, kY, kOperators, kConnectiveLists, kStrings };

// The values of a value text, cut at every comma.
std::vector<std::string> split_values(const std::string& text) {
  // Empty pieces are kept, so there is one piece more than there are commas: 1,,2 gives three, and
  // an empty text gives one empty piece. check derives its comma count from this.
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) break;
    out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// lxmc is what the drop-down shows and lxbm what the field receives, matching the displaycolumn
// and datacolumn set in create_dw.
void append(dw::DataStore& list, const char* shown, const char* data) {
  const int32_t r = list.InsertRow(0);
  list.SetItem(r, "lxmc", base::Str(shown));
  list.SetItem(r, "lxbm", base::Str(data));
}

}  // namespace

u_dw_gjc_tj::u_dw_gjc_tj(rt::GraphicObject* parent, std::string name)
    : rt::DataWindow(parent, std::move(name)) {
  Resize(691, 400);
  Title = "none";
  LiveScroll = true;
  Border = true;
  BorderStyle = rt::BorderStyle::Lowered;
}

// Lays out one line per keyword, 120 units apart, then generates the form, fills its lists and
// adds the entry row. A document number alone yields no form: without a path the list stays empty
// and the answer is 100.
int16_t u_dw_gjc_tj::create_dw(const base::Str& wjlb_in, const base::Str& wjxlh_in) {
  rt::SetPointer(rt::Pointer::HourGlass);
  gjc_zjgx = docshare::new_keyword_list();
  const base::Str wjlb = wjlb_in.is_null() ? base::Str() : wjlb_in;
  const base::Str wjxlh = wjxlh_in.is_null() ? base::Str() : wjxlh_in;
  if (wjlb.empty() && wjxlh.empty()) return 100;
  if (docshare::rebuild_scratch_rows(*gjc_zjgx, wjlb, docshare::ScratchOrder::None) < 0) return -1;
  if (gjc_zjgx->RowCount() < 1) return 100;

  docshare::FormLayout layout(kStrings);
  if (!edit_enabled) layout.set(kTabs, "datawindow", "color", 80269524);
  int32_t numbers[std::size(kKinds)] = {1, 1, 1, 1};
  int32_t tab = 10;
  int32_t y = 4;
  dw::DataStore& list = *gjc_zjgx;
  // The step is in the loop header, so a row skipped for its type still takes up its line. Row 3
  // sits at y 244 either way.
  for (int32_t r = 1; r <= list.RowCount(); ++r, y += 120) {
    const Kind* k = kind_of(list.GetItemString(r, "gjclx"));
    if (k == nullptr) continue;
    const base::Str name = list.GetItemString(r, "gjchzm");
    const int32_t width = docshare::label_width(name, 28);
    int32_t& number = numbers[k - kKinds];
    const std::string n = std::to_string(number);
    // The first text keyword gets zflj1, zftj1, s1 and the label s1_t; the second date keyword
    // gets rqlj2, rqtj2, d2 and d2_t.
    const std::string lj = std::string(k->type) + "lj" + n;
    const std::string tj = std::string(k->type) + "tj" + n;
    const std::string v = k->letter + n;
    const std::string label = v + "_t";
    layout.column("sss", lj);
    layout.column("sss", tj);
    layout.column(k->dummy, v);
    // The value field's name is enough to find the whole line, since its letter and number also
    // give the other two names.
    list.SetItem(r, "bz", base::Str(v));

    // The generator makes a label for each select item; only the value field's label is kept, to
    // show the keyword's name.
    layout.set(kLabels, lj + "_t", "visible", "false");
    layout.set(kLabels, tj + "_t", "visible", "false");
    layout.set_text(kLabels, label, "text", name.str());
    layout.set(kLabels, label, "alignment", 0);
    layout.set(kLabels, label, "background.mode", 1);
    // Each line takes three tab steps, 10, 20 and 30 for the first and 40, 50 and 60 for the
    // second, in the order connective, operator, value.
    layout.set(kTabs, lj, "tabsequence", tab);
    layout.set(kTabs, tj, "tabsequence", tab + 10);
    layout.set(kTabs, v, "tabsequence", tab + 20);
    layout.set(kX, lj, "x", 5);
    layout.set(kX, lj, "width", 175);
    layout.set(kX, label, "x", 195);
    layout.set(kX, label, "width", width);
    // An 8-byte name is 224 wide: the label runs from 195 to 419, the operator from 444 to 624,
    // and the value starts at 654.
    layout.set(kX, v, "x", width + 430);
    if (k->width > 0) layout.set(kX, v, "width", k->width);
    layout.set(kX, tj, "x", width + 220);
    layout.set(kX, tj, "width", 180);
    if (k->width == 0) {
      layout.set_text(kCodeLists, v, "dddw.name", "dddw_zhbmb");
      layout.set_text(kCodeLists, v, "dddw.displaycolumn", "bmnr");
      layout.set_text(kCodeLists, v, "dddw.datacolumn", "bm");
      layout.set_text(kCodeLists, v, "dddw.vscrollbar", "yes");
    }
    for (const std::string& o : {lj, label, v, tj}) {
      layout.set(kY, o, "y", y);
      if (o != v || k->width > 0) layout.set(kY, o, "height", 70);
    }
    layout.set_text(kOperators, tj, "dddw.name", "dddw_tjbm");
    layout.set_text(kOperators, tj, "dddw.displaycolumn", "lxmc");
    layout.set_text(kOperators, tj, "dddw.datacolumn", "lxbm");
    layout.set_text(kOperators, tj, "dddw.vscrollbar", "yes");
    layout.set_text(kConnectiveLists, lj, "dddw.name", "ddww_gjclx");
    layout.set_text(kConnectiveLists, lj, "dddw.displaycolumn", "lxmc");
    layout.set_text(kConnectiveLists, lj, "dddw.datacolumn", "lxbm");
    tab += 30;
    ++number;
  }
  layout.generate(*this);
  // Needs both the generated form, whose children it fills, and the bz names recorded in the loop
  // above.
  fill_lists();
  InsertRow(0);
  return 0;
}

// Works the field names out again from type and bz and fills each drop-down child. Operators and
// connectives come from the constant tables without a retrieve; only code lists are read from the
// database.
void u_dw_gjc_tj::fill_lists() {
  dw::DataStore& list = *gjc_zjgx;
  for (int32_t r = 1; r <= list.RowCount(); ++r) {
    const Kind* k = kind_of(list.GetItemString(r, "gjclx"));
    if (k == nullptr) continue;
    const std::string bz = list.GetItemString(r, "bz").str();
    const std::string n = bz.substr(1);
    dw::DataStore* child = nullptr;
    if (GetChild(std::string(k->type) + "tj" + n, child) == 1) {
      child->SetTransObject(db::sqlca);
      for (const auto& [shown, data] : k->operators) append(*child, shown, data);
    }
    if (k->width == 0 && GetChild(bz, child) == 1) {
      child->SetTransObject(db::sqlca);
      // A keyword without codes, or a failed retrieve, leaves one blank row in the list.
      if (child->Retrieve(list.GetItemString(r, "gjcbm")) < 1) child->InsertRow(0);
    }
    if (GetChild(std::string(k->type) + "lj" + n, child) == 1) {
      child->SetTransObject(db::sqlca);
      for (const auto& [shown, data] : kConnectives) append(*child, shown, data);
    }
  }
}

int16_t u_dw_gjc_tj::getrowcount() {
  // Counts list rows, not fields, so a keyword of unknown type keeps its number although it has no
  // line on the form. Zero before the first build.
  return static_cast<int16_t>(gjc_zjgx ? gjc_zjgx->RowCount() : 0);
}

// Reads each condition from entry row 1, tests the operator's rule on the number of values, then
// the commas at the ends, then each value by type. The first broken rule shows its message and
// ends the check.
int16_t u_dw_gjc_tj::check(int16_t jls) {
  const int32_t rows = getrowcount();
  if (jls > rows) return -1;
  int32_t count = 0;  // keeps its value when a count fails
  const int32_t first = jls >= 1 ? jls : 1;
  const int32_t last = jls >= 1 ? jls : rows;
  for (int32_t n = first; n <= last; ++n) {
    const base::Str bz = gjc_zjgx->GetItemString(n, "bz");
    const base::Str gjcbm = gjc_zjgx->GetItemString(n, "gjcbm");
    // A row without a field name has nothing on the form to read.
    const base::Str read = bz.is_null() ? base::Str::null() : GetItemString(1, bz.str());
    const std::string value = read.str();
    // A condition without a value passes, whatever operator was chosen.
    if (value.empty()) continue;
    const std::string op =
        GetItemString(1, type_of_letter(bz.str()) + "tj" + bz.str().substr(1)).str();
    // The message carries the condition's number, and the lambda's -1 lets a rule report and leave
    // in one statement.
    auto fail = [&](const char* rule) {
      rt::MessageBox("错误提示", "第" + std::to_string(n) + rule);
      return int16_t{-1};
    };
    const std::vector<std::string> values = split_values(value);
    const std::size_t commas = values.size() - 1;
    // Between needs exactly one comma, as in 10,20.
    if (op == "between" && commas != 1) return fail("个条件条件为<在...之间>,只能有2个条件值");
    if (op == "in" && commas == 0)
      return fail("个条件条件为<在...之中>,必须有2个或2个以上的条件值");
    if (op == "like" && commas >= 1) return fail("个条件条件为<好像>,不能有多个条件值");
    // Tested after the operator rules, because a text like ,5 has the one comma that between asks
    // for and would otherwise get through.
    if (commas >= 1 && value.front() == ',')
      return fail("个条件条件值录入错误：，不能在第一个字符位置");
    if (commas >= 1 && value.back() == ',') return fail("个条件条件值录入错误：，不能在结尾位置");
    for (const std::string& one : values) {
      // The first letter of bz tells the type. Text values have no rule of their own and fall to
      // the default.
      switch (bz.str()[0]) {
        case 'd':
          if (!base::IsDate(one)) return fail("个条件条件值录入错误：有不是日期格式的值");
          break;
        case 'n':
          if (!base::IsNumber(one)) return fail("个条件条件值录入错误：有不是数字格式的值");
          break;
        case 'b':
          // The code has to exist for this very keyword; the same code under another keyword does
          // not count.
          db::execsql.select_into("select count(*) from gw_zhbmb where gjcbm = ? and bm = ?",
                                  {gjcbm, base::Str(one)}, count);
          if (count < 1) return fail("个条件条件值录入错误：有不存在的编码值");
          break;
        default:
          break;
      }
    }
  }
  return 0;
}

// A caller can ask for condition 0 to learn the count, then fetch the parts of conditions 1 up to
// that number.
base::Str u_dw_gjc_tj::getdata(int16_t jls, const base::Str& sjlx) {
  const int32_t rows = getrowcount();
  if (jls == 0) return base::Str(std::to_string(rows));
  if (jls < 0 || jls > rows) return "none";
  const base::Str bz = gjc_zjgx->GetItemString(jls, "bz");
  const std::string field = bz.str();
  // substr(1) throws on an empty string, so a row without a field needs this test.
  const std::string n = field.empty() ? "" : field.substr(1);
  if (sjlx == "lj") {
    const base::Str lj = GetItemString(1, type_of_letter(field) + "lj" + n);
    return lj.is_null() || lj.empty() ? base::Str("and") : lj;
  }
  // Handed out as chosen, with no default, unlike the connective.
  if (sjlx == "bj") return GetItemString(1, type_of_letter(field) + "tj" + n);
  if (sjlx == "gjcbm") return gjc_zjgx->GetItemString(jls, "gjcbm");
  // Answers the field's prefix letter, d for the field d2, not the type code rq that the list
  // column of the same name holds.
  if (sjlx == "gjclx") return base::Left(bz, 1);
  if (!(sjlx == "tjz")) return "error";

  const base::Str read = bz.is_null() ? base::Str::null() : GetItemString(1, field);
  // Only a null ends here. An empty text that is not null goes on, and for types other than number
  // becomes one literal of an empty string.
  if (read.is_null()) return "";
  const std::vector<std::string> values = split_values(read.str());
  if (field[0] == 'n') {
    if (read.empty()) return "";
    // Each piece must be a number before the text goes out unquoted: 10,20 is returned as typed,
    // while 10,x gives error.
    for (const std::string& one : values)
      if (!base::IsNumber(one)) return "error";
    return read;
  }
  std::string out;
  for (const std::string& one : values) {
    if (!out.empty()) out += ',';
    // Each piece becomes a literal of its own, so a,b comes out as two quoted strings joined by a
    // comma.
    out += docshare::sql_string_literal(one);
  }
  return base::Str(out);
}
