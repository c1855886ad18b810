// Modify, Describe and the typed property setter, and the text a cell shows. Modify strings
// are tokenized before anything is applied, so quoted user text is data and can never add a
// property; an error answers a text and leaves the assignments before it in place.
#include <cassert>
#include <cctype>

#include "base/ascii.h"
#include "base/convert.h"
#include "base/text.h"
#include "datawindow/data_store.h"
#include "datawindow/data_store_impl.h"
#include "datawindow/expression.h"
#include "datawindow/lexer.h"
#include "datawindow/object_registry.h"

namespace dw {

namespace {

// Property names and values may stand between blanks and tabs.
constexpr std::string_view kPropertySpace = " \t";

// Checks form only, not size: one optional sign, then digits to the end. "-12" and "+3" pass; "",
// "-" and "1.5" fail. A number too large for int32_t passes too, so a caller that needs the value
// must still read it with a range check.
bool whole_number(const std::string& s) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Compared with the whole lowered property name, so "height" is covered here while "header.height"
// is not; assign checks a band's height separately.
const char* const kNumeric[] = {"x",
                                "y",
                                "width",
                                "height",
                                "tabsequence",
                                "color",
                                "background.color",
                                "background.mode",
                                "font.height",
                                "font.weight",
                                "alignment",
                                "border"};

// Must spell the families as VisualObject::family does, because assign and one_family compare the
// two.
const char* const kFamilies[] = {"edit", "editmask", "checkbox", "radiobuttons", "ddlb", "dddw"};

// The edit-style family a property belongs to, or "".
std::string family_of(const std::string& prop) {
  // Only the part before the first dot counts, and it must match entirely: "editmask.mask" gives
  // "editmask", never "edit", and "font.height" gives "".
  auto dot = prop.find('.');
  if (dot == std::string::npos) return "";
  std::string f = prop.substr(0, dot);
  for (const char* k : kFamilies)
    if (f == k) return f;
  return "";
}

// The added dot keeps "edit." from matching "editmask.mask". It does match "edit.style", so that
// property goes as well and the caller has to set it again.
void drop_families(Properties& p) {
  for (const char* k : kFamilies) p.erase_prefix(std::string(k) + ".");
}

// The object's edit-style parameters all belong to the one family it has.
[[maybe_unused]] bool one_family(const VisualObject& o) {
  // "edit.style" is exempt below because it carries the "edit" prefix whatever style it names. The
  // function is called only from an assert, so a build with NDEBUG leaves it without a caller.
  const std::string_view own = VisualObject::family(o.edit_kind());
  for (const auto& [name, value] : o.props.all())
    if (name != "edit.style" && !family_of(name).empty() && family_of(name) != own) return false;
  return true;
}

// Describe's word for an object's type. A column control is "column" here but "field" in the
// written syntax.
const char* kind_name(ObjectKind k) {
  switch (k) {
    case ObjectKind::Text:
      return "text";
    case ObjectKind::Column:
      return "column";
    case ObjectKind::Compute:
      return "compute";
    case ObjectKind::Button:
      return "button";
  }
  return "text";
}

// Expects lowered text; callers lower it first.
bool is_band(const std::string& s) {
  return s == "header" || s == "detail" || s == "summary" || s == "footer";
}

}  // namespace

// Every refusal returns before the definition is touched, so a failed assignment leaves it as it
// was. Names are lowered and trimmed for the comparisons. The value is kept as given, except that
// numeric properties, edit styles and dddw.name are stored trimmed. Each successful path ends in
// notify_definition.
std::string DataStore::Impl::assign(std::string_view object_in, std::string_view property_in,
                                    const std::string& value_in) {
  if (!has_def) return "no DataWindow object";
  const std::string object = base::lowered(base::trimmed(object_in, kPropertySpace));
  const std::string prop = base::lowered(base::trimmed(property_in, kPropertySpace));
  std::string value = value_in;
  if (prop.empty()) return "'" + object + "': no property named";
  for (const char* n : kNumeric)
    if (prop == n) {
      value = std::string(base::trimmed(value, kPropertySpace));
      if (!whole_number(value)) return "'" + object + "." + prop + "' needs a whole number";
    }
  if (object == "datawindow") {
    auto dot = prop.find('.');
    if (dot != std::string::npos && is_band(prop.substr(0, dot))) {
      const std::string bp = prop.substr(dot + 1);
      Properties parsed;  // reads the height without throwing on a number out of range
      parsed.set("height", value);
      // The fallback of -1 folds three cases into the one test below: text that is no number, a
      // number beyond int32_t such as 99999999999, and a negative height. For other band
      // properties the result is ignored.
      const int32_t height = parsed.number("height", -1);
      if (bp == "height" && height < 0)
        return "'datawindow." + prop + "' needs a whole number from 0";
      // A band that is not there yet is created with height 0 on its first assignment. The pointer
      // is taken again after push_back, since growing the vector may move the bands.
      BandDef* b = def.find_band(prop.substr(0, dot));
      if (!b) {
        def.bands.push_back(BandDef{prop.substr(0, dot), 0, {}});
        b = &def.bands.back();
      }
      if (bp == "height") {
        b->height = height;
      } else {
        b->props.set(bp, value);
      }
    } else if (prop == "table.select") {
      def.select = value;
      select_refused = false;
    } else if (prop == "table.updatetable") {
      def.update.table = value;
    } else {
      def.props.set(prop, value);
    }
    notify_definition();
    return "";
  }
  // Points into def.objects, so nothing below may add or remove objects while it is in use.
  VisualObject* o = def.find_object(object);
  if (!o) return "unknown object '" + std::string(object_in) + "'";
  const std::string fam = family_of(prop);
  // Any parameter of a family also selects that family: setting a "ddlb." property on a column
  // whose style is edit turns it into a ddlb.
  if (prop == "edit.style" || !fam.empty()) {
    if (o->kind != ObjectKind::Column) return "'" + o->name + "' is no column";
    std::string target = fam;
    if (prop == "edit.style") {
      target = base::lowered(base::trimmed(value, kPropertySpace));
      // family_of needs a dot to find a family, so a dummy property is appended: "ddlb" becomes
      // "ddlb.x" and is found, "combo" becomes "combo.x" and is refused.
      if (family_of(target + ".x").empty()) return "unknown edit style '" + value + "'";
    }
    // Checked before the old style is dropped, so an unknown name costs the column nothing. An
    // empty name is accepted.
    if (target == "dddw" && prop == "dddw.name") {
      const std::string name(base::trimmed(value, kPropertySpace));
      if (!name.empty() && !ObjectRegistry::instance().find(name))
        return "unknown DataWindow object '" + name + "'";
    }
    // edit_kind answers Edit when no style is stored, so the test below also asks for the property
    // itself; that way the style gets written out even when it equals the default.
    const std::string current(VisualObject::family(o->edit_kind()));
    if (target != current || !o->props.has("edit.style")) {
      // A new edit style replaces the old one as a whole.
      drop_families(o->props);
      // Has to follow drop_families, which has just erased "edit.style" along with the other
      // parameters.
      o->props.set("edit.style", target);
      drop_child(o->name);
    }
    if (prop != "edit.style")
      o->props.set(prop,
                   prop == "dddw.name" ? std::string(base::trimmed(value, kPropertySpace)) : value);
    // Only dddw.name says which DataWindow object fills the drop-down, so the child is built here
    // and not when edit.style alone becomes dddw. The property is stored first, so build_child
    // finds it in the object.
    if (prop == "dddw.name") build_child(*o);
    assert(one_family(*o));
    notify_definition();
    return "";
  }
  // Children and compiled expressions are kept by object name, so a rename would cut them off from
  // their object.
  if (prop == "name" || prop == "type") return "'" + prop + "' cannot be changed";
  if (prop == "band" && !is_band(base::lowered(base::trimmed(value, kPropertySpace))))
    return "unknown band '" + value + "'";
  if (prop == "column" && def.column_index(base::trimmed(value, kPropertySpace)) < 0)
    return "unknown column '" + value + "'";
  // A property not recognised above is stored all the same, and Describe gives it back.
  o->props.set(prop, value);
  notify_definition();
  return "";
}

// Works through the tokens one statement at a time, with i on the statement's first token:
// destroy, create or object.property=value. The first error ends the run. Empty text is no error
// and answers "".
std::string DataStore::Modify(std::string_view text) {
  std::vector<Token> toks;
  std::string error;
  if (!Lexer::tokenize(text, toks, error, false, /*parens=*/true)) return error;
  size_t i = 0;
  const size_t n = toks.size();
  while (i < n) {
    const Token& t = toks[i];
    if (t.kind != Token::Word) return "unexpected '" + t.text + "'";
    const std::string w = base::lowered(t.text);
    if (w == "destroy") {
      if (i + 1 >= n || toks[i + 1].kind != Token::Word) return "destroy needs an object name";
      size_t k = i + 1;
      // The word column is skipped only when another word follows: "destroy column emp_id" removes
      // emp_id, while "destroy column" alone looks for an object called column.
      if (base::lowered(toks[k].text) == "column" && k + 1 < n && toks[k + 1].kind == Token::Word)
        ++k;
      const std::string name = toks[k].text;
      auto& objs = impl_->def.objects;
      bool found = false;
      for (size_t j = 0; j < objs.size(); ++j)
        if (base::lowered(objs[j].name) == base::lowered(name)) {
          // The child goes first, because its name is read from the object that the next line
          // erases.
          impl_->drop_child(objs[j].name);
          objs.erase(objs.begin() + static_cast<long>(j));
          found = true;
          break;
        }
      if (!found) return "unknown object '" + name + "'";
      // The current column is kept as an index into def.objects, and the erase has shifted the
      // later positions, so the column is settled again before anyone is notified.
      impl_->default_column();
      impl_->notify_definition();
      i = k + 1;
      continue;
    }
    if (w == "create") {
      if (i + 2 >= n || toks[i + 1].kind != Token::Word || toks[i + 2].kind != Token::Open)
        return "create needs kind(name=... ...)";
      const std::string kind = base::lowered(toks[i + 1].text);
      // Built on the side and added only after the closing parenthesis and all checks, so a faulty
      // create leaves no half-made object behind.
      VisualObject o;
      if (kind == "text")
        o.kind = ObjectKind::Text;
      else if (kind == "column" || kind == "field")
        o.kind = ObjectKind::Column;
      else if (kind == "compute")
        o.kind = ObjectKind::Compute;
      else if (kind == "button")
        o.kind = ObjectKind::Button;
      else
        return "cannot create a '" + toks[i + 1].text + "'";
      size_t k = i + 3;
      while (k < n && toks[k].kind != Token::Close) {
        // Each parameter takes three tokens: word, equals sign, then word or quoted text. The
        // bound on k + 2 comes first, so a list that breaks off, as in "text(name=", is an error
        // and not a read past the end.
        if (k + 2 >= n || toks[k].kind != Token::Word || toks[k + 1].kind != Token::Equals ||
            (toks[k + 2].kind != Token::Word && toks[k + 2].kind != Token::Quoted))
          return "create: expected name=value";
        const std::string pn = base::lowered(toks[k].text);
        // The name has a field of its own and does not go into the properties. When a parameter is
        // repeated, the last one wins.
        if (pn == "name")
          o.name = toks[k + 2].text;
        else
          o.props.set(pn, toks[k + 2].text);
        k += 3;
      }
      // The loop stops at the parenthesis or at the end of the tokens; only the latter means it is
      // missing.
      if (k >= n) return "create: ')' missing";
      if (o.name.empty()) return "create: name= missing";
      // Lookups return the first match and ignore case, so a second object of the same name could
      // never be reached.
      if (impl_->def.find_object(o.name)) return "object '" + o.name + "' exists already";
      if (o.kind == ObjectKind::Column && impl_->def.column_index(o.column()) < 0)
        return "unknown column '" + o.column() + "'";
      impl_->def.objects.push_back(o);
      // Takes the object now in the vector, not the local one it was copied from.
      impl_->build_child(impl_->def.objects.back());
      impl_->notify_definition();
      i = k + 1;
      continue;
    }
    if (i + 2 >= n || toks[i + 1].kind != Token::Equals ||
        (toks[i + 2].kind != Token::Word && toks[i + 2].kind != Token::Quoted))
      return "expected object.property=value at '" + t.text + "'";
    // The first dot divides object from property, so "datawindow.header.height" becomes
    // "datawindow" and "header.height".
    const auto dot = t.text.find('.');
    if (dot == std::string::npos) return "'" + t.text + "' names no property";
    std::string err = impl_->assign(std::string_view(t.text).substr(0, dot),
                                    std::string_view(t.text).substr(dot + 1), toks[i + 2].text);
    if (!err.empty()) return err;
    i += 3;
  }
  return "";
}

// The value goes to assign without passing the tokenizer, so the caller needs no quoting. The
// error text is reduced to -1.
int DataStore::set_object_property(std::string_view object, std::string_view property,
                                   std::string_view value) {
  return impl_->assign(object, property, std::string(value)).empty() ? 1 : -1;
}

// Two answers stand for failure: "!" when the path has no dot, there is no definition or the
// object is unknown, and "?" when the object exists but the property has no value.
std::string DataStore::Impl::describe_one(std::string_view path) const {
  const auto dot = path.find('.');
  if (dot == std::string::npos || !has_def) return "!";
  const std::string object = base::lowered(path.substr(0, dot));
  const std::string prop = base::lowered(path.substr(dot + 1));
  if (object == "datawindow") {
    if (prop == "syntax") return def.to_syntax();
    if (prop == "table.select") return def.select;
    if (prop == "table.updatetable") return def.update.table.empty() ? "?" : def.update.table;
    if (prop == "column.count") return std::to_string(def.columns.size());
    auto d = prop.find('.');
    if (d != std::string::npos && is_band(prop.substr(0, d))) {
      const BandDef* b = nullptr;
      for (const auto& x : def.bands)
        if (x.name == prop.substr(0, d)) b = &x;
      // Unlike assign, a question about a missing band does not create it.
      if (!b) return "!";
      if (prop.substr(d + 1) == "height") return std::to_string(b->height);
      auto v = b->props.get(prop.substr(d + 1));
      return v ? *v : "?";
    }
    auto v = def.props.get(prop);
    return v ? *v : "?";
  }
  const VisualObject* o = def.find_object(object);
  // An object's name takes precedence over a column's. A column control leads to the column it
  // shows, any other control to no column at all, and only a name that matches no object is tried
  // as a column.
  const int col = o ? (o->kind == ObjectKind::Column ? def.column_index(o->column()) : -1)
                    : def.column_index(object);
  if (col >= 0) {
    // These answers describe the data column and come before the control's own properties of the
    // same names.
    const ColumnDef& c = def.columns[col];
    if (prop == "coltype") return c.type;
    if (prop == "dbname") return c.dbname.empty() ? c.name : c.dbname;
    if (prop == "key") return c.key ? "yes" : "no";
    if (prop == "update") return c.updatable ? "yes" : "no";
    // Columns count from 1 outside and from 0 in the vector.
    if (prop == "id") return std::to_string(col + 1);
    if (prop == "initial") return c.initial ? *c.initial : "?";
  }
  // A column without a control has no look to describe, so beyond the answers above it knows only
  // its name.
  if (!o) return col >= 0 && prop == "name" ? def.columns[col].name : "!";
  if (prop == "name") return o->name;
  if (prop == "type") return kind_name(o->kind);
  // A stored value goes before the defaults that follow; they answer for properties never set.
  if (auto v = o->props.get(prop)) return *v;
  if (prop == "band") return o->band();
  if (prop == "visible") return "1";
  if (prop == "x" || prop == "y" || prop == "width" || prop == "height" || prop == "tabsequence" ||
      prop == "protect")
    return "0";
  if (prop == "edit.style" && o->kind == ObjectKind::Column) return "edit";
  return "?";
}

// Paths are separated by runs of blanks, tabs or line feeds, and the answers are joined by line
// feeds in the same order. An answer such as datawindow.syntax holds line feeds itself, so lines
// and paths match up only when every answer is a single line.
std::string DataStore::Describe(std::string_view text) const {
  std::string out;
  size_t i = 0;
  bool first = true;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i >= text.size()) break;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
    if (!first) out += '\n';
    first = false;
    out += impl_->describe_one(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// What is shown depends on the object's kind: fixed text for texts and buttons whatever the row, a
// calculated value for computes, and for columns the item after its drop-down, code table or
// format. Null and anything that cannot be resolved show as "".
std::string DataStore::display_text(int32_t row, std::string_view object) const {
  const Definition& def = impl_->def;
  const VisualObject* o = def.find_object(object);
  if (o && (o->kind == ObjectKind::Text || o->kind == ObjectKind::Button)) return o->text();
  if (o && o->kind == ObjectKind::Compute) {
    // The row is used directly as an index below, so it has to lie within 1 to RowCount().
    if (row < 1 || row > RowCount()) return "";
    // Compiled on first use and kept by object name. A failed compile leaves the entry null, so
    // the next call tries again.
    auto& cached = impl_->compute_cache[o->name];
    if (!cached) {
      std::string err;
      cached = Expression::compile(o->props.text("expression"), def, err);
      if (!cached) return "";
    }
    const Expression* e = cached.get();
    // Lets the expression read column values straight from the packed row. It holds a reference
    // only, so it must not outlive this call.
    class View : public RowView {
     public:
      explicit View(const PackedValues& p) : p_(p) {}
      base::Value value(int col) const override { return p_.get(col); }
      bool text(int col, std::string_view& out) const override { return p_.text(col, out); }

     private:
      const PackedValues& p_;
    } view(impl_->rows->primary[row - 1].cur);
    const auto v = e->evaluate(view);
    if (!v) return "";
    base::Str s = base::String(*v, o->format());
    return s.is_null() ? "" : s.str();
  }
  // Without an object of that name, the name is tried as a column, which then shows with no format
  // or edit style of its own.
  const int col = o ? def.column_index(o->column()) : def.column_index(object);
  if (col < 0) return "";
  // col counts from 0, GetItem from 1: index 2 is column 3.
  const base::Value v = GetItem(row, col + 1);
  if (v.is_null()) return "";
  // The unformatted text is what both the drop-down's data and the code table are compared with.
  const base::Str plain = base::String(v);
  if (o && o->edit_kind() == EditKind::Dddw) {
    DataStore* child = impl_->child_of(o->name);
    if (child && child->has_object()) {
      const std::string data = o->props.text("dddw.datacolumn");
      const std::string shown = o->props.text("dddw.displaycolumn", data);
      // The first row whose data matches supplies the text: with 10 stored and a child row of 10
      // and "Sales", the cell shows "Sales". Without dddw.displaycolumn the data column itself is
      // shown. Rows with null data never match.
      for (int32_t r = 1; r <= child->RowCount(); ++r) {
        base::Str d = child->GetItemString(r, data);
        if (!d.is_null() && d.str() == plain.str()) {
          base::Str s = child->GetItemString(r, shown);
          return s.is_null() ? "" : s.str();
        }
      }
    }
    return plain.str();  // a code the list lacks shows as the code
  }
  const EditKind k = o ? o->edit_kind() : EditKind::Edit;
  // A check box skips the code table, so its cell gives the value and not a label. For the other
  // styles a match returns at once, ahead of any format.
  if (k != EditKind::CheckBox) {
    for (const auto& [shown, data] : def.columns[col].codes)
      if (data == plain.str()) return shown;
  }
  std::string format = o ? o->format() : "";
  // The object's own format wins; the mask stands in only for an editmask column that has none.
  if (format.empty() && o && k == EditKind::EditMask) format = o->props.text("editmask.mask");
  if (format.empty()) return plain.str();
  base::Str s = base::String(v, format);
  return s.is_null() ? "" : s.str();
}

}  // namespace dw
