// The object model of a DataWindow object: what a definition file says, what SyntaxFromSQL
// generates and Create reads, and what Modify changes and Describe reads. The display paints
// from it (bands, visual objects with their positions, edit styles and formats); the engine
// retrieves and updates from it (columns, the SELECT, arguments, update properties).
//
// Invariants:
// - Property names are kept in lower case; values are kept as text exactly as given, so that
//   Describe answers what Modify set. Typed accessors read them with the defaults below.
// - A visual object's edit style is one family at a time (edit, editmask, checkbox,
//   radiobuttons, ddlb, dddw): switching the family drops the parameters of the old one.
// - Column and object names are unique within a definition, compared without regard to case.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"

namespace dw {

// Properties of one object: name -> text value, names in lower case.
class Properties {
 public:
  std::optional<std::string> get(std::string_view name) const;
  std::string text(std::string_view name, std::string_view fallback = {}) const;
  // A whole number; `fallback` when missing or not a number.
  int32_t number(std::string_view name, int32_t fallback = 0) const;
  // yes/true/1 are true, no/false/0 false; `fallback` when missing or anything else.
  bool flag(std::string_view name, bool fallback) const;
  bool has(std::string_view name) const { return get(name).has_value(); }
  void set(std::string_view name, std::string value);
  void erase(std::string_view name);
  // Removes every property whose name starts with `prefix`.
  void erase_prefix(std::string_view prefix);
  const std::map<std::string, std::string>& all() const { return map_; }

 private:
  std::map<std::string, std::string> map_;
};

// A result column of the object's SELECT, in the order of the result.
struct ColumnDef {
  std::string name;
  std::string type;  // as written: char(10), long, decimal(2), datetime, ...
  base::Kind kind = base::Kind::String;
  int32_t width = 0;   // n of char(n); 0 when unbounded
  int32_t scale = 0;   // s of decimal(s)
  std::string dbname;  // "table.column" or "column" in the update table; "" = the name
  bool key = false;
  bool updatable = false;
  std::optional<std::string> initial;  // the value a new row starts with; none = null
  // Code table: display text -> data value, in order (DDLB, radio buttons, check boxes and
  // columns that no control shows).
  std::vector<std::pair<std::string, std::string>> codes;
  // The database column name without its table.
  std::string db_column() const;
  // Sets type, kind, width and scale from a type text; false for an unknown type.
  bool set_type(std::string_view type_text);
};

enum class ArgumentType { String, Number, Date, DateTime, Time };

struct ArgumentDef {
  std::string name;
  ArgumentType type = ArgumentType::String;
};

// Which columns an Update writes, and how it writes a changed key.
enum class UpdateMode { Changed, All };
enum class KeyChange { DeleteInsert, Update };

struct UpdateDef {
  std::string table;  // "" = not updatable
  UpdateMode mode = UpdateMode::Changed;
  KeyChange key_change = KeyChange::DeleteInsert;
};

enum class Style { Freeform, Grid, Tabular, List };

enum class ObjectKind { Text, Column, Compute, Button };

enum class EditKind { Edit, EditMask, CheckBox, RadioButtons, Ddlb, Dddw };

// A band: header, detail, summary or footer.
struct BandDef {
  std::string name;
  int32_t height = 0;
  Properties props;  // color, ...
};

// A visual object: label text, column control (a "field" showing a column), computed field,
// button. Geometry in the units the definitions give.
struct VisualObject {
  ObjectKind kind = ObjectKind::Text;
  std::string name;
  Properties props;

  std::string band() const { return props.text("band", "detail"); }
  int32_t x() const { return props.number("x"); }
  int32_t y() const { return props.number("y"); }
  int32_t width() const { return props.number("width"); }
  int32_t height() const { return props.number("height"); }
  bool visible() const { return props.flag("visible", true); }
  std::string text() const { return props.text("text"); }
  // The table column a column control shows; its own name when not given.
  std::string column() const { return props.text("column", name); }
  int32_t tabsequence() const { return props.number("tabsequence"); }
  bool protect() const { return props.flag("protect", false); }
  std::string format() const { return props.text("format"); }
  EditKind edit_kind() const;
  // The family prefix of an edit kind: "edit", "editmask", "checkbox", ...
  static std::string_view family(EditKind k);
};

class Definition {
 public:
  std::string name;  // the registry name; "" for a created one
  Properties props;  // datawindow.*: style, color, ...
  std::vector<ArgumentDef> arguments;
  std::vector<ColumnDef> columns;
  std::string select;  // the retrieve SQL, with :name arguments
  UpdateDef update;
  std::vector<BandDef> bands;
  std::vector<VisualObject> objects;

  Style style() const;
  // 0-based index, or -1. Without regard to case.
  int column_index(std::string_view column) const;
  // A column by its own name or through the name of a column control that shows it.
  int resolve_column(std::string_view name) const;
  VisualObject* find_object(std::string_view name);
  const VisualObject* find_object(std::string_view name) const;
  BandDef* find_band(std::string_view name);
  // The column controls that show column `col`, in definition order.
  std::vector<const VisualObject*> controls_of(int col) const;

  // The definition in the object syntax, read back by parse() to an equal definition.
  std::string to_syntax() const;
};

}  // namespace dw
