// The object model's accessors and its writing back into the object syntax.
#include "datawindow/definition.h"

#include <algorithm>
#include <charconv>

#include "base/ascii.h"
#include "datawindow/lexer.h"

namespace dw {

namespace {

// A value written bare when it cannot be misread; quoted otherwise.
std::string value_text(std::string_view v) {
  // Empty text starts out as not bare, since nothing would follow the equals sign. "10.5" and
  // "emp_name" stay bare; "char(10)" is quoted for its parentheses.
  bool bare = !v.empty();
  for (char c : v)
    if (!(base::ident_char(c) || c == '.' || c == '-' || c == '+')) bare = false;
  return bare ? std::string(v) : Lexer::quote(v);
}

// Each pair brings its own leading blank, so it can follow whatever the line already holds.
void write_props(std::string& out, const Properties& p) {
  for (const auto& [k, v] : p.all()) out += " " + k + "=" + value_text(v);
}

const char* arg_type_name(ArgumentType t) {
  switch (t) {
    case ArgumentType::String:
      return "string";
    case ArgumentType::Number:
      return "number";
    case ArgumentType::Date:
      return "date";
    case ArgumentType::DateTime:
      return "datetime";
    case ArgumentType::Time:
      return "time";
  }
  return "string";
}

// A column control is written as "field" because "column" already begins the line of a data column
// in to_syntax.
const char* kind_keyword(ObjectKind k) {
  switch (k) {
    case ObjectKind::Text:
      return "text";
    case ObjectKind::Column:
      return "field";
    case ObjectKind::Compute:
      return "compute";
    case ObjectKind::Button:
      return "button";
  }
  return "text";
}

}  // namespace

// Keys are stored lowered by set, so every lookup lowers its name too. The optional keeps a
// property that was never set apart from one set to "".
std::optional<std::string> Properties::get(std::string_view name) const {
  auto it = map_.find(base::lowered(name));
  if (it == map_.end()) return std::nullopt;
  return it->second;
}

// The fallback is for a missing property only; one set to "" answers "".
std::string Properties::text(std::string_view name, std::string_view fallback) const {
  auto v = get(name);
  return v ? *v : std::string(fallback);
}

// The whole text must be a number that fits int32_t, otherwise the fallback is returned: " 12 "
// gives 12, while "12px", "" and 99999999999 give the fallback.
int32_t Properties::number(std::string_view name, int32_t fallback) const {
  auto v = get(name);
  if (!v) return fallback;
  std::string_view s = *v;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // from_chars accepts a minus sign but no plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return fallback;
  return n;
}

// A value that is neither a yes nor a no word counts as missing and gives the fallback.
bool Properties::flag(std::string_view name, bool fallback) const {
  auto v = get(name);
  if (!v) return fallback;
  std::string s = base::lowered(*v);
  if (s == "yes" || s == "true" || s == "1") return true;
  if (s == "no" || s == "false" || s == "0") return false;
  return fallback;
}

void Properties::set(std::string_view name, std::string value) {
  map_[base::lowered(name)] = std::move(value);
}

void Properties::erase(std::string_view name) { map_.erase(base::lowered(name)); }

void Properties::erase_prefix(std::string_view prefix) {
  std::string p = base::lowered(prefix);
  // The keys are sorted, so those with the prefix lie together from lower_bound on and the loop
  // can stop at the first that differs. erase returns the next position, as the erased iterator is
  // no longer usable.
  for (auto it = map_.lower_bound(p); it != map_.end() && it->first.compare(0, p.size(), p) == 0;)
    it = map_.erase(it);
}

// The part after the last dot: "dbo.emp.id" gives "id". Without a dbname the column's own name
// serves.
std::string ColumnDef::db_column() const {
  if (dbname.empty()) return name;
  auto dot = dbname.rfind('.');
  return dot == std::string::npos ? dbname : dbname.substr(dot + 1);
}

// Splits the text into a base name and up to two numbers in parentheses, then maps the name to a
// kind. "decimal(10,2)" gives n1 = 10 and n2 = 2; n2 stays -1 when there is no second number.
bool ColumnDef::set_type(std::string_view type_text) {
  std::string t = base::lowered(type_text);
  std::string base_name = t;
  int32_t n1 = 0, n2 = -1;
  auto open = t.find('(');
  if (open != std::string::npos) {
    if (t.back() != ')') return false;
    base_name = t.substr(0, open);
    std::string inner = t.substr(open + 1, t.size() - open - 2);
    auto comma = inner.find(',');
    // Without a comma the count is npos, which takes the whole inner text.
    std::string a = inner.substr(0, comma);
    auto r1 = std::from_chars(a.data(), a.data() + a.size(), n1);
    if (r1.ec != std::errc() || a.empty()) return false;
    if (comma != std::string::npos) {
      std::string b = inner.substr(comma + 1);
      auto r2 = std::from_chars(b.data(), b.data() + b.size(), n2);
      if (r2.ec != std::errc() || b.empty()) return false;
    }
  }
  width = 0;
  scale = 0;
  if (base_name == "char" || base_name == "varchar" || base_name == "string" ||
      base_name == "text") {
    kind = base::Kind::String;
    // Stays 0 when no length was given.
    width = n1;
  } else if (base_name == "long" || base_name == "int" || base_name == "integer" ||
             base_name == "ulong") {
    kind = base::Kind::Long;
  } else if (base_name == "smallint" || base_name == "short") {
    kind = base::Kind::Integer;
  } else if (base_name == "decimal" || base_name == "dec" || base_name == "numeric") {
    kind = base::Kind::Decimal;
    // "decimal(10,2)" takes its scale from the second number, "decimal(2)" from its only one; both
    // give 2.
    scale = n2 >= 0 ? n2 : n1;  // decimal(s) or decimal(p,s)
  } else if (base_name == "number" || base_name == "double" || base_name == "real" ||
             base_name == "float") {
    kind = base::Kind::Double;
  } else if (base_name == "date") {
    kind = base::Kind::Date;
  } else if (base_name == "datetime" || base_name == "timestamp") {
    kind = base::Kind::DateTime;
  } else if (base_name == "time") {
    kind = base::Kind::Time;
  } else if (base_name == "boolean" || base_name == "bit") {
    kind = base::Kind::Boolean;
  } else if (base_name == "blob") {
    kind = base::Kind::Blob;
  } else {
    return false;
  }
  // Kept in the caller's spelling, since to_syntax and Describe give it back.
  type = std::string(type_text);
  return true;
}

// A missing or unknown style counts as Edit. The words must stay in step with those of family,
// which assign compares with the stored style.
EditKind VisualObject::edit_kind() const {
  std::string s = base::lowered(props.text("edit.style", "edit"));
  if (s == "editmask") return EditKind::EditMask;
  if (s == "checkbox") return EditKind::CheckBox;
  if (s == "radiobuttons") return EditKind::RadioButtons;
  if (s == "ddlb") return EditKind::Ddlb;
  if (s == "dddw") return EditKind::Dddw;
  return EditKind::Edit;
}

std::string_view VisualObject::family(EditKind k) {
  switch (k) {
    case EditKind::Edit:
      return "edit";
    case EditKind::EditMask:
      return "editmask";
    case EditKind::CheckBox:
      return "checkbox";
    case EditKind::RadioButtons:
      return "radiobuttons";
    case EditKind::Ddlb:
      return "ddlb";
    case EditKind::Dddw:
      return "dddw";
  }
  return "edit";
}

// A missing or unknown style counts as Freeform.
Style Definition::style() const {
  std::string s = base::lowered(props.text("style", "freeform"));
  if (s == "grid") return Style::Grid;
  if (s == "tabular") return Style::Tabular;
  if (s == "list") return Style::List;
  return Style::Freeform;
}

// Counts from 0 and ignores case; -1 means no such column.
int Definition::column_index(std::string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (base::iequal(columns[i].name, column)) return static_cast<int>(i);
  return -1;
}

// A column's name wins over a control's. Only when no column matches is the name taken as a column
// control, and then the column it shows is returned.
int Definition::resolve_column(std::string_view name) const {
  int c = column_index(name);
  if (c >= 0) return c;
  const VisualObject* o = find_object(name);
  if (o && o->kind == ObjectKind::Column) return column_index(o->column());
  return -1;
}

// The pointer leads into the vector, so it holds only until objects are added or removed. The
// first match counts, ignoring case.
VisualObject* Definition::find_object(std::string_view name) {
  for (auto& o : objects)
    if (base::iequal(o.name, name)) return &o;
  return nullptr;
}

const VisualObject* Definition::find_object(std::string_view name) const {
  // Casting const away does no harm here, because the other overload only searches.
  return const_cast<Definition*>(this)->find_object(name);
}

BandDef* Definition::find_band(std::string_view name) {
  for (auto& b : bands)
    if (base::iequal(b.name, name)) return &b;
  return nullptr;
}

std::vector<const VisualObject*> Definition::controls_of(int col) const {
  std::vector<const VisualObject*> r;
  // An index out of range gives an empty list, so callers may pass the -1 of a failed lookup.
  if (col < 0 || col >= static_cast<int>(columns.size())) return r;
  for (const auto& o : objects)
    if (o.kind == ObjectKind::Column && base::iequal(o.column(), columns[col].name))
      r.push_back(&o);
  return r;
}

// Writes one line per part, apart from any line breaks inside values. Parts that are empty or not
// set are left out.
std::string Definition::to_syntax() const {
  std::string out = "datawindow";
  write_props(out, props);
  out += "\n";
  for (const auto& a : arguments) out += "argument " + a.name + " " + arg_type_name(a.type) + "\n";
  for (const auto& c : columns) {
    out += "column " + c.name + " " + value_text(c.type);
    if (!c.dbname.empty()) out += " dbname=" + value_text(c.dbname);
    if (c.key) out += " key";
    if (c.updatable) out += " update";
    // Asks whether there is an initial value, not whether it has text, so an empty one is still
    // written, as quoted text.
    if (c.initial) out += " initial=" + Lexer::quote(*c.initial);
    out += "\n";
    // Codes follow their column's line directly and repeat its name, the shown text before the
    // data.
    for (const auto& [d, v] : c.codes)
      out += "code " + c.name + " " + Lexer::quote(d) + " " + Lexer::quote(v) + "\n";
  }
  if (!select.empty()) out += "select " + Lexer::quote(select) + "\n";
  // Without a table the whole line is left out, and the update mode and key change go with it.
  if (!update.table.empty()) {
    out += "update table=" + value_text(update.table);
    out += update.mode == UpdateMode::All ? " mode=all" : " mode=changed";
    out += update.key_change == KeyChange::Update ? " keychange=update" : " keychange=deleteinsert";
    out += "\n";
  }
  for (const auto& b : bands) {
    // The height is a field of the band and not among its properties, so it is written separately.
    out += "band " + b.name + " height=" + std::to_string(b.height);
    write_props(out, b.props);
    out += "\n";
  }
  for (const auto& o : objects) {
    out += std::string(kind_keyword(o.kind)) + " " + o.name;
    write_props(out, o.props);
    out += "\n";
  }
  return out;
}

}  // namespace dw
