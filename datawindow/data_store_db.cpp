// The datastore's database work: Retrieve, Update, SetSQLSelect and SyntaxFromSQL. Every value
// goes to the database as a bound parameter; the SQL texts are built from the definition's
// names only. An Update runs inside its own savepoint, so it either writes everything or
// nothing.
#include "base/ascii.h"
#include "base/convert.h"
#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "datawindow/data_store_impl.h"
#include "datawindow/lexer.h"

namespace dw {

namespace {

base::Value argument_value(const ArgumentDef& a, const base::Value& v) {
  switch (a.type) {
    case ArgumentType::String:
      if (v.is_null() || v.kind() == base::Kind::String) return v.is_null() ? base::Value() : v;
      return base::Value(base::String(v));
    case ArgumentType::Number:
      if (v.kind() == base::Kind::String) return base::convert(v, base::Kind::Double);
      return v;
    case ArgumentType::Date:
      return base::convert(v, base::Kind::Date);
    case ArgumentType::DateTime:
      return base::convert(v, base::Kind::DateTime);
    case ArgumentType::Time:
      return base::convert(v, base::Kind::Time);
  }
  return v;
}

// The SELECT with each :argument and each ? turned into a bound placeholder, in text order.
// Quoted SQL literals are copied untouched.
SelectPlan plan_select(std::string_view sql, const std::vector<ArgumentDef>& defs) {
  SelectPlan plan;
  plan.from = std::string(sql);
  std::string& out = plan.sql;
  out.reserve(sql.size());
  uint32_t next_bound = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      while (j < sql.size() && sql[j] != c) ++j;
      out.append(sql.substr(i, j - i + 1));
      i = j;
      continue;
    }
    if (c == '?') {
      plan.sources.push_back({false, next_bound++});
      out += '?';
      continue;
    }
    if (c == ':' && i + 1 < sql.size() && base::ident_start(sql[i + 1]) &&
        (i == 0 || sql[i - 1] != ':')) {
      size_t j = i + 1;
      while (j < sql.size() && base::ident_char(sql[j])) ++j;
      std::string_view name = sql.substr(i + 1, j - i - 1);
      for (size_t a = 0; a < defs.size(); ++a) {
        if (!base::iequal(defs[a].name, name)) continue;
        plan.sources.push_back({true, static_cast<uint32_t>(a)});
        out += '?';
        i = j - 1;
        goto next;
      }
    }
    out += c;
  next:;
  }
  return plan;
}

// The placeholders' values: each argument's converted to its declared type, each ?'s from
// `bound` (null beyond it).
void bind_params(const SelectPlan& plan, const std::vector<ArgumentDef>& defs,
                 const std::vector<base::Value>& args, const std::vector<base::Value>& bound,
                 db::Params& params) {
  params.reserve(plan.sources.size());
  for (const SelectPlan::Source& s : plan.sources) {
    if (!s.argument) {
      params.push_back(s.index < bound.size() ? bound[s.index] : base::Value());
      continue;
    }
    params.push_back(
        argument_value(defs[s.index], s.index < args.size() ? args[s.index] : base::Value()));
  }
}

// "col = ? AND ..." over the key columns, with IS NULL for a null key value.
bool key_where(const Definition& def, const PackedValues& values, std::string& sql,
               db::Params& params) {
  bool any = false;
  for (size_t c = 0; c < def.columns.size(); ++c) {
    if (!def.columns[c].key) continue;
    sql += any ? " AND " : " WHERE ";
    any = true;
    base::Value v = values.get(static_cast<int>(c));
    if (v.is_null()) {
      sql += def.columns[c].db_column() + " IS NULL";
    } else {
      sql += def.columns[c].db_column() + " = ?";
      params.push_back(v);
    }
  }
  return any;
}

struct Statement {
  std::string sql;
  db::Params params;
  // An UPDATE or DELETE of a retrieved row that finds none: another save replaced the row,
  // and this one must not build on what it read.
  bool must_change = false;
};

Statement delete_of(const Definition& def, const PackedValues& keys) {
  Statement s;
  s.sql = "DELETE FROM " + def.update.table;
  key_where(def, keys, s.sql, s.params);
  s.must_change = true;
  return s;
}

// INSERT of a new row: its keys, and the updatable columns it was given or started with (an
// initial value is shown in the row, so it must be what is stored), or all of them.
Statement insert_of(const Definition& def, const BufferRow& r, bool all) {
  Statement s;
  std::string names, marks;
  for (size_t c = 0; c < def.columns.size(); ++c) {
    const ColumnDef& cd = def.columns[c];
    const bool pick =
        cd.key || (cd.updatable && (all || cd.initial || r.cur.changed(static_cast<int>(c))));
    if (!pick) continue;
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += cd.db_column();
    marks += "?";
    s.params.push_back(r.cur.get(static_cast<int>(c)));
  }
  s.sql = "INSERT INTO " + def.update.table + " (" + names + ") VALUES (" + marks + ")";
  return s;
}

}  // namespace

void DataStore::Impl::reset_status() {
  auto& b = *rows;
  b.deleted.clear();
  uint32_t seq = 0;
  for (auto& r : b.primary) {
    r.seq = seq++;
    if (r.status == ItemStatus::New) continue;
    r.status = ItemStatus::NotModified;
    r.orig.reset();
    r.cur.clear_changed();
  }
}

int32_t DataStore::Retrieve(const std::vector<base::Value>& args) {
  Impl& im = *impl_;
  auto fail = [&] {
    im.rows->primary.clear();
    im.rows->deleted.clear();
    for (Impl* m : im.rows->members) {
      m->clear_edit();
      m->current = 0;
    }
    im.notify_rows();
    return -1;
  };
  if (!im.has_def || !im.trans || im.select_refused || im.def.select.empty()) return fail();
  // worked out once per SELECT text: a window retrieves one object again and again
  if (im.select_plan.from != im.def.select)
    im.select_plan = plan_select(im.def.select, im.def.arguments);
  const std::string& sql = im.select_plan.sql;
  // the last retrieve's room, lent in place and handed back on every way out; a retrieve
  // nested in this one takes room of its own
  struct Lent {
    Impl& im;
    const bool nested = im.retrieve_room_lent;
    std::unique_ptr<Impl::RetrieveRoom> own =
        nested ? std::make_unique<Impl::RetrieveRoom>() : nullptr;
    Impl::RetrieveRoom& room = nested ? *own : im.retrieve_room;
    ~Lent() {
      room.params.clear();
      room.arena.end();
      if (!nested) im.retrieve_room_lent = false;
    }
  } lent{im};
  im.retrieve_room_lent = true;
  db::Params& params = lent.room.params;
  params.clear();
  bind_params(im.select_plan, im.def.arguments, args, im.bound, params);
  const size_t ncols = im.def.columns.size();
  // the rows go where the last retrieve's went, reusing the room they took, or into the
  // room a large retrieve left
  BufferRows fresh = std::move(im.rows->primary);
  fresh.clear();
  if (fresh.capacity() == 0) fresh.reserve(kept_room() / sizeof(BufferRow));
  // Each text goes from the engine straight into its row's bytes; a value of another kind
  // than its column's is converted first.
  std::vector<base::Kind>& kinds = lent.room.kinds;
  std::vector<base::Value>& conv = lent.room.conv;
  kinds.resize(ncols);
  for (size_t c = 0; c < ncols; ++c) kinds[c] = im.def.columns[c].kind;
  conv.resize(ncols);
  bool mismatch = false;
  uint32_t seq = 0;
  PackedValues::Arena& arena = lent.room.arena;
  arena.begin();
  // an object's SELECT may come from a script (Create, SetSQLSelect): it reads, never writes
  const int rc = im.trans->read_in_place(sql, params, [&](db::RowReader& row) {
    if (static_cast<size_t>(row.size()) != ncols) {
      mismatch = true;
      return false;
    }
    PackedValues::Writer w(arena, static_cast<uint32_t>(ncols));
    const base::Kind* kind_of = kinds.data();
    std::string_view text;  // set by each text read that answers true
    bool null = false;
    for (size_t c = 0; c < ncols; ++c) {
      const base::Kind kind = kind_of[c];
      const int i = static_cast<int>(c);
      if (kind == base::Kind::String && row.text(i, text, null)) {
        w.text(text, null);
        continue;
      }
      const base::Value& v = row.value(i);
      if (v.kind() == kind) {
        w.value(v);
      } else {
        im.coerce(v, i, conv[c]);
        w.value(conv[c]);
      }
    }
    fresh.emplace_back(w.done(), seq++);
    return true;
  });
  if (rc < 0 || mismatch) {
    if (mismatch) {
      im.trans->SQLCode = -1;
      im.trans->SQLErrText = "the SELECT does not give the object's columns";
    }
    return fail();
  }
  im.rows->primary = std::move(fresh);
  im.rows->deleted.clear();
  const int32_t n = RowCount();
  for (Impl* m : im.rows->members) {
    m->clear_edit();  // an edit pending in a sharer belonged to a row that is gone
    m->current = n > 0 ? 1 : 0;
    if (m != &im) m->focus_changed();
  }
  im.retrieve_children();
  im.notify_rows();
  im.focus_changed();
  return n;
}

int DataStore::Update(bool accept, bool reset_flags) {
  Impl& im = *impl_;
  if (!im.has_def) return -1;
  if (accept && AcceptText() != 1) return -1;
  const Definition& def = im.def;
  auto& b = *im.rows;
  const bool all = def.update.mode == UpdateMode::All;

  std::vector<Statement> deletes, writes;
  for (const auto& r : b.deleted) {
    if (r.status == ItemStatus::New || r.status == ItemStatus::NewModified) continue;
    deletes.push_back(delete_of(def, r.retrieved()));
  }
  for (const auto& r : b.primary) {
    if (r.status == ItemStatus::NewModified) {
      writes.push_back(insert_of(def, r, all));
      continue;
    }
    if (r.status != ItemStatus::DataModified) continue;
    bool key_changed = false, any = false;
    for (size_t c = 0; c < def.columns.size(); ++c) {
      if (!r.cur.changed(static_cast<int>(c))) continue;
      if (def.columns[c].key &&
          !(r.cur.get(static_cast<int>(c)) == r.retrieved().get(static_cast<int>(c))))
        key_changed = true;
      if (def.columns[c].updatable) any = true;
    }
    if (!any && !key_changed) continue;
    if (key_changed && def.update.key_change == KeyChange::DeleteInsert) {
      deletes.push_back(delete_of(def, r.retrieved()));
      writes.push_back(insert_of(def, r, /*all=*/true));
      continue;
    }
    Statement s;
    s.sql = "UPDATE " + def.update.table + " SET ";
    bool first = true;
    for (size_t c = 0; c < def.columns.size(); ++c) {
      const ColumnDef& cd = def.columns[c];
      const bool pick = cd.updatable && (all || r.cur.changed(static_cast<int>(c)));
      if (!pick) continue;
      if (!first) s.sql += ", ";
      first = false;
      s.sql += cd.db_column() + " = ?";
      s.params.push_back(r.cur.get(static_cast<int>(c)));
    }
    key_where(def, r.retrieved(), s.sql, s.params);
    s.must_change = true;
    writes.push_back(std::move(s));
  }
  if (deletes.empty() && writes.empty()) {
    if (reset_flags) im.reset_status();
    return 1;
  }
  // A sharer bound to no transaction of its own writes the owner's rows on the owner's.
  db::Transaction* t = im.trans ? im.trans : im.owner ? im.owner->trans : nullptr;
  if (!t) return -1;
  bool has_key = false;
  for (const auto& c : def.columns) has_key = has_key || c.key;
  if (def.update.table.empty() || !has_key) {
    t->SQLCode = -1;
    t->SQLErrText = def.update.table.empty() ? "this DataWindow object is not updatable"
                                             : "this DataWindow object has no key columns";
    return -1;
  }
  const std::string sp = "dw_update_" + std::to_string(++im.update_count);
  if (t->savepoint(sp) != 0) return -1;
  auto run = [&](const Statement& s) {
    if (t->execute(s.sql, s.params) != 0) return false;
    if (s.must_change && t->SQLNRows == 0) {
      t->SQLCode = -1;
      t->SQLErrText = "row changed between retrieve and update: no row has its key any more";
      return false;
    }
    return true;
  };
  bool ok = true;
  for (const auto& s : deletes)
    if (ok && !run(s)) ok = false;
  for (const auto& s : writes)
    if (ok && !run(s)) ok = false;
  if (!ok) {
    // Keep the failing statement's result for the caller, not the rollback's.
    const int32_t code = t->SQLCode, dbcode = t->SQLDBCode, nrows = t->SQLNRows;
    const std::string text = t->SQLErrText;
    t->rollback_to_savepoint(sp);
    t->SQLCode = code;
    t->SQLDBCode = dbcode;
    t->SQLNRows = nrows;
    t->SQLErrText = text;
    return -1;
  }
  if (t->release_savepoint(sp) != 0) return -1;
  t->SQLCode = 0;
  if (reset_flags) im.reset_status();
  return 1;
}

int DataStore::SetSQLSelect(std::string_view sql, std::vector<base::Value> bound) {
  Impl& im = *impl_;
  if (!im.has_def) return -1;
  if (im.trans) {
    std::vector<db::Column> cols;
    if (im.trans->describe(plan_select(sql, im.def.arguments).sql, cols) != 0 ||
        cols.size() != im.def.columns.size()) {
      im.select_refused = true;
      return -1;
    }
  }
  im.def.select = std::string(sql);
  im.bound = std::move(bound);
  im.select_refused = false;
  return 1;
}

std::string DataStore::GetSQLSelect() const { return impl_->def.select; }

// ---------------------------------------------------------------------------------------
// SyntaxFromSQL

namespace {

std::string type_text(const db::Column& c) {
  switch (c.kind) {
    case base::Kind::String: {
      ColumnDef probe;
      if (!c.declared.empty() && probe.set_type(c.declared) && probe.kind == base::Kind::String &&
          probe.width > 0)
        return "char(" + std::to_string(probe.width) + ")";
      return "string";
    }
    case base::Kind::Integer:
      return "smallint";
    case base::Kind::Long:
      return "long";
    case base::Kind::Decimal:
      return "decimal(" + std::to_string(c.scale) + ")";
    case base::Kind::Double:
      return "number";
    case base::Kind::Boolean:
      return "boolean";
    case base::Kind::Date:
      return "date";
    case base::Kind::Time:
      return "time";
    case base::Kind::DateTime:
      return "datetime";
    case base::Kind::Blob:
      return "blob";
  }
  return "string";
}

std::string column_name(const std::string& raw, size_t i) {
  return base::is_identifier(raw) ? raw : "compute_" + std::to_string(i + 1);
}

// The value of type= in a style string such as "style(type=form)".
std::string style_type(std::string_view style) {
  std::string s = base::lowered(style);
  auto p = s.find("type");
  if (p == std::string::npos) return "";
  p += 4;
  while (p < s.size() && s[p] == ' ') ++p;
  if (p >= s.size() || s[p] != '=') return "";
  ++p;
  while (p < s.size() && s[p] == ' ') ++p;
  std::string v;
  while (p < s.size() && base::ident_char(s[p])) v += s[p++];
  return v;
}

}  // namespace

std::string SyntaxFromSQL(db::Transaction& trans, std::string_view select, std::string_view style,
                          std::string& error) {
  error.clear();
  std::string type = style_type(style);
  if (type.empty()) type = "tabular";
  if (type != "form" && type != "freeform" && type != "grid" && type != "tabular") {
    error = "unknown presentation style '" + type + "'";
    return "";
  }
  std::vector<db::Column> cols;
  if (trans.check_read_only(select) != 0 || trans.describe(select, cols) != 0) {
    error = trans.SQLErrText.empty() ? "the SELECT cannot be described" : trans.SQLErrText;
    return "";
  }
  Definition def;
  def.props.set("style", type == "form" ? "freeform" : type);
  def.props.set("children.retrieve", "no");
  def.select = std::string(select);
  const bool form = type == "form" || type == "freeform";
  // Fixed layout: a form has one line per column, its label at the left; the other styles
  // put the labels in the header and the fields side by side.
  constexpr int32_t kLine = 88, kHeight = 64, kLabelWidth = 300, kFieldWidth = 600;
  BandDef header{"header", form ? 0 : 80, {}};
  BandDef detail{"detail", form ? 16 + kLine * static_cast<int32_t>(cols.size()) : 84, {}};
  def.bands = {header, detail, BandDef{"summary", 0, {}}, BandDef{"footer", 0, {}}};
  for (size_t i = 0; i < cols.size(); ++i) {
    ColumnDef c;
    c.name = column_name(cols[i].name, i);
    while (def.column_index(c.name) >= 0) c.name += "_" + std::to_string(i + 1);
    c.set_type(type_text(cols[i]));
    def.columns.push_back(c);
    VisualObject label, field;
    label.kind = ObjectKind::Text;
    label.name = c.name + "_t";
    label.props.set("text", c.name);
    field.kind = ObjectKind::Column;
    field.name = c.name;
    field.props.set("tabsequence", "0");
    field.props.set("height", std::to_string(kHeight));
    label.props.set("height", std::to_string(kHeight));
    if (form) {
      const int32_t y = 8 + kLine * static_cast<int32_t>(i);
      label.props.set("band", "detail");
      label.props.set("x", "5");
      label.props.set("y", std::to_string(y));
      label.props.set("width", std::to_string(kLabelWidth));
      label.props.set("alignment", "1");
      field.props.set("x", std::to_string(5 + kLabelWidth + 15));
      field.props.set("y", std::to_string(y));
    } else {
      const int32_t x = 5 + static_cast<int32_t>(i) * (kFieldWidth + 10);
      label.props.set("band", "header");
      label.props.set("x", std::to_string(x));
      label.props.set("y", "8");
      label.props.set("width", std::to_string(kFieldWidth));
      label.props.set("alignment", "2");
      field.props.set("x", std::to_string(x));
      field.props.set("y", "8");
    }
    field.props.set("band", "detail");
    field.props.set("width", std::to_string(kFieldWidth));
    def.objects.push_back(label);
    def.objects.push_back(field);
  }
  return def.to_syntax();
}

}  // namespace dw
