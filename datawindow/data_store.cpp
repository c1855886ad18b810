// The datastore: rows, status, edit, search and the object's life cycle. Retrieve and Update
// live in data_store_db.cpp, Modify and Describe in data_store_props.cpp.
#include "datawindow/data_store.h"

#include <algorithm>
#include <cassert>

#include "base/ascii.h"
#include "base/convert.h"
#include "datawindow/data_store_impl.h"
#include "datawindow/expression.h"
#include "datawindow/object_registry.h"
#include "datawindow/syntax_parser.h"

namespace dw {

namespace {

// Lets a compiled Expression read a packed row through RowView without copying the row. It holds a
// bare pointer, so the row must stay where it is while the view is on it; Find moves one view
// along with reset instead of building one per row.
class PackedRowView : public RowView {
 public:
  explicit PackedRowView(const PackedValues* p) : p_(p) {}
  void reset(const PackedValues* p) { p_ = p; }
  base::Value value(int col) const override { return p_->get(col); }
  bool text(int col, std::string_view& out) const override { return p_->text(col, out); }

 private:
  const PackedValues* p_;
};

// Boolean counts as a number here, so GetItemNumber and GetItemDecimal answer for a Boolean
// column, and coerce puts text meant for one through IsNumber.
bool numeric(base::Kind k) {
  return k == base::Kind::Integer || k == base::Kind::Long || k == base::Kind::Decimal ||
         k == base::Kind::Double || k == base::Kind::Boolean;
}
bool temporal(base::Kind k) {
  return k == base::Kind::Date || k == base::Kind::Time || k == base::Kind::DateTime;
}

// A text that reads as a value of a date kind: a date, optionally a blank and a time.
bool date_text_ok(const std::string& t, base::Kind k) {
  // A time has no cheaper check than the conversion itself: a null result means the text was no
  // time.
  if (k == base::Kind::Time) return base::convert(base::Value(t), k).is_null() == false;
  std::string d = t;
  while (!d.empty() && d.front() == ' ') d.erase(d.begin());
  // Only the part before the first blank is tested: of "2024-03-05 10:00" IsDate sees
  // "2024-03-05". Leading blanks are stripped first, since otherwise the part before the blank
  // would be empty.
  auto blank = d.find(' ');
  return base::IsDate(base::Str(blank == std::string::npos ? d : d.substr(0, blank)));
}

// Column and object names are unique, compared without regard to case.
[[maybe_unused]] bool unique_names(const Definition& d) {
  // Columns and objects are checked as two separate sets, so a control may carry the name of its
  // column. The function is called from an assert alone and costs nothing where NDEBUG is set.
  for (size_t i = 0; i < d.columns.size(); ++i)
    for (size_t j = i + 1; j < d.columns.size(); ++j)
      if (base::iequal(d.columns[i].name, d.columns[j].name)) return false;
  for (size_t i = 0; i < d.objects.size(); ++i)
    for (size_t j = i + 1; j < d.objects.size(); ++j)
      if (base::iequal(d.objects[i].name, d.objects[j].name)) return false;
  return true;
}

// Every datastore on a set of buffers holds them; the first is the owner, the others share
// its rows and name it as their owner.
[[maybe_unused]] bool shared_rightly(const std::shared_ptr<RowBuffers>& rows) {
  // The owner must stand at the front with a null owner; an empty member list is wrong too, as
  // even an unshared datastore is a member of its own buffers.
  const auto& m = rows->members;
  if (m.empty() || m.front()->owner != nullptr) return false;
  return std::all_of(m.begin(), m.end(), [&](const DataStore::Impl* s) {
    return s->rows == rows && (s == m.front() || s->owner == m.front());
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Impl helpers

DataStore::Impl::Impl(DataStore* s) : self(s), rows(std::make_shared<RowBuffers>()) {
  // A datastore on its own is a share of one. Loops over rows->members therefore reach it without
  // a special case.
  rows->members.push_back(this);
}

// Leaving the share here keeps the members list free of dead pointers, and a dying owner sends its
// sharers off to buffers of their own.
DataStore::Impl::~Impl() { leave_share(); }

// Ends sharing from either side. A sharer goes away with new, empty buffers and no current row; an
// owner keeps the rows and sends the sharers away. Nothing is raised here, so callers notify where
// they need to.
void DataStore::Impl::leave_share() {
  if (owner) {
    auto& m = rows->members;
    // Must come before `rows` is replaced: `m` refers to the list inside the old buffers.
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
    owner = nullptr;
    rows = std::make_shared<RowBuffers>();
    rows->members.push_back(this);
    current = 0;
    return;
  }
  // As owner: every sharer gets rows of its own.
  auto members = rows->members;
  // Walks a copy, because each sharer's leave_share erases itself from the shared list. The
  // recursion ends after one level, since a sharer has an owner and takes the branch above.
  for (Impl* m : members)
    if (m != this) m->leave_share();
}

// Converts `v` to the kind of column `col` (0-based, not checked). False means a text that does
// not read as that kind. `out` is set in either case: for a Long column "12" is converted, ""
// gives null and true, "abc" gives null and false. Callers that ignore the answer, such as
// set_item and InsertRow, thus work on with a null.
bool DataStore::Impl::coerce(const base::Value& v, int col, base::Value& out) const {
  const ColumnDef& c = def.columns[col];
  if (v.is_null()) {
    out = base::Value::null(c.kind);
    return true;
  }
  if (v.kind() == c.kind) {
    out = v;
    return true;
  }
  if (v.kind() == base::Kind::String) {
    const std::string& t = v.text();
    if (numeric(c.kind)) {
      if (!base::IsNumber(base::Str(t))) {
        out = base::Value::null(c.kind);
        return t.empty();  // an empty text is a null number; anything else is no number
      }
    } else if (temporal(c.kind)) {
      if (!date_text_ok(t, c.kind)) {
        out = base::Value::null(c.kind);
        return t.empty();
      }
    }
  }
  // Reached by values that are not text, which are converted without a check, and by texts that
  // passed one above.
  out = base::convert(v, c.kind);
  return true;
}

// Tells every datastore on these buffers, not just this one, since a change to shared rows shows
// in all of them.
void DataStore::Impl::notify_rows() {
  assert(shared_rightly(rows));
  for (Impl* m : rows->members)
    if (m->hooks) m->hooks->rows_changed();
}

void DataStore::Impl::notify_definition() {
  // Both caches hold results worked out against the old definition. Find compares only the
  // expression's text, so without the reset it would go on using column positions that may have
  // moved.
  compute_cache.clear();
  find_cache.reset();
  if (hooks) hooks->definition_changed();
}

void DataStore::Impl::focus_changed() {
  if (hooks) hooks->rowfocuschanged(current);
}

// Drops the typed text without storing it; the item keeps its value.
void DataStore::Impl::clear_edit() { pending.reset(); }

// Puts the focus on the column control with the lowest positive tab sequence; 0 or less takes a
// control out of the running. With sequences 20, 10, 10 the second control wins, as a tie keeps
// the earlier one. `column` stays -1 when no control qualifies.
void DataStore::Impl::default_column() {
  column = -1;
  int best = 0;
  for (size_t i = 0; i < def.objects.size(); ++i) {
    const auto& o = def.objects[i];
    if (o.kind != ObjectKind::Column || o.tabsequence() <= 0) continue;
    if (column < 0 || o.tabsequence() < best) {
      // An index into def.objects, not a column number; GetColumn does the translation.
      column = static_cast<int>(i);
      best = o.tabsequence();
    }
  }
}

// Answers a 0-based index, or a negative one for an unknown name. Callers that add 1 turn -1 into
// column 0, which the item getters reject.
int DataStore::Impl::column_of(std::string_view name) const {
  if (!has_def) return -1;
  return def.resolve_column(name);
}

// The one place a single item is written; `row` is 1-based, `col` 0-based. Both SetItem forms and
// AcceptText end here. It does not compare with the old value, so writing an equal value still
// marks the item and the row as changed.
int DataStore::Impl::set_item(int32_t row, int col, const base::Value& v) {
  auto& p = rows->primary;
  if (row < 1 || row > static_cast<int32_t>(p.size()) || col < 0 ||
      col >= static_cast<int>(def.columns.size()))
    return -1;
  base::Value value;
  coerce(v, col, value);
  BufferRow& r = p[row - 1];
  if (r.status == ItemStatus::NotModified || r.status == ItemStatus::DataModified) {
    // The copy is taken before the first change only. A second write must not replace it, or
    // discard_changes would restore the value of the first write.
    if (!r.orig) r.orig = std::make_unique<PackedValues>(r.cur);
    r.status = ItemStatus::DataModified;
  } else {
    // A row that was inserted has no earlier state to return to, so no copy is kept: New becomes
    // NewModified and stays so.
    r.status = ItemStatus::NewModified;
  }
  r.cur.set(col, value);
  r.cur.set_changed(col, true);
  notify_rows();
  return 1;
}

void DataStore::Impl::load(const Definition& d) {
  // Must come before the clearing: a sharer would otherwise empty the rows of its owner. If this
  // is the owner, its sharers are cut loose and lose the rows as well.
  leave_share();
  rows->primary.clear();
  rows->deleted.clear();
  assert(unique_names(d));
  def = d;
  has_def = true;
  // The transaction does not survive a new definition, so SetTransObject has to be called again
  // after SetDataObject or Create. The hooks are left in place.
  trans = nullptr;
  current = 0;
  select_refused = false;
  bound.clear();
  select_plan = SelectPlan();
  clear_edit();
  // Needs the new `def` in place, as do the children built next; listeners are told last, when the
  // object is whole again.
  default_column();
  build_children();
  notify_definition();
  notify_rows();
}

void DataStore::Impl::build_children() {
  children.clear();
  for (const auto& o : def.objects) build_child(o);
}

void DataStore::Impl::build_child(const VisualObject& o) {
  // The old child goes first, whatever follows. Building again for a control that is no longer a
  // drop-down datawindow, or whose dddw.name is empty or unknown, therefore leaves it without a
  // child.
  drop_child(o.name);
  if (o.kind != ObjectKind::Column || o.edit_kind() != EditKind::Dddw) return;
  std::string name = o.props.text("dddw.name");
  if (name.empty()) return;
  auto child = std::make_unique<DataStore>();
  // SetDataObject loads the child's definition and with it any children of its own, so nested
  // drop-downs are built here too.
  if (child->SetDataObject(name) != 1) return;
  children.push_back(Child{o.name, std::move(child)});
}

void DataStore::Impl::drop_child(std::string_view control) {
  children.erase(std::remove_if(children.begin(), children.end(),
                                [&](const Child& c) { return base::iequal(c.control, control); }),
                 children.end());
}

// Takes a control's name or a column's. The pointer belongs to `children` and is dead once the
// child is dropped or the definition reloaded.
DataStore* DataStore::Impl::child_of(std::string_view name) {
  const VisualObject* o = def.find_object(name);
  if (!o || o->kind != ObjectKind::Column) {
    // A column name: its first drop-down control.
    int col = def.column_index(name);
    // Several controls may show one column; the first with a drop-down datawindow is taken, even
    // if its child could not be built, in which case the answer is null.
    if (col < 0) return nullptr;
    o = nullptr;
    for (const VisualObject* c : def.controls_of(col))
      if (c->edit_kind() == EditKind::Dddw) {
        o = c;
        break;
      }
    if (!o) return nullptr;
  }
  for (auto& c : children)
    if (def.find_object(c.control) == o) return c.ds.get();
  return nullptr;
}

// Fills the drop-downs that are still empty. InsertRow calls this each time, and the RowCount test
// keeps filled children from being read again. A child with retrieval arguments is passed over, as
// there are no values to give it here.
void DataStore::Impl::retrieve_children() {
  if (!trans || children.empty() || !def.props.flag("children.retrieve", true)) return;
  for (auto& c : children) {
    DataStore& ch = *c.ds;
    if (!ch.has_object() || ch.RowCount() > 0 || !ch.definition().arguments.empty()) continue;
    // A transaction set on the child itself is kept; otherwise it borrows the parent's.
    if (!ch.transaction()) ch.SetTransObject(*trans);
    ch.Retrieve();
  }
}

// ---------------------------------------------------------------------------------------
// The object

DataStore::DataStore() : impl_(std::make_unique<Impl>(this)) {}

// A failed lookup is not reported from a constructor; has_object() tells whether the definition
// was found.
DataStore::DataStore(std::string_view dataobject) : DataStore() { SetDataObject(dataobject); }

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
DataStore::~DataStore() = default;

// Looks the definition up in the registry and loads a copy. An unknown name does not leave the old
// object standing: rows, definition, children and transaction are cleared and -1 is returned.
int DataStore::SetDataObject(std::string_view name) {
  auto def = ObjectRegistry::instance().find(name);
  if (!def) {
    impl_->leave_share();
    impl_->rows->primary.clear();
    impl_->rows->deleted.clear();
    impl_->def = Definition();
    impl_->has_def = false;
    impl_->dataobject.clear();
    impl_->trans = nullptr;
    impl_->children.clear();
    impl_->current = 0;
    impl_->clear_edit();
    impl_->notify_definition();
    return -1;
  }
  impl_->load(*def);
  impl_->dataobject = std::string(name);
  return 1;
}

std::string DataStore::DataObject() const { return impl_->dataobject; }

// Unlike SetDataObject, a failure leaves the present object and its rows untouched, since the
// syntax is parsed before anything is loaded.
int DataStore::Create(std::string_view syntax, std::string* error) {
  SyntaxError err;
  auto def = SyntaxParser::parse(syntax, &err);
  if (!def) {
    if (error) *error = err.text();
    return -1;
  }
  impl_->load(*def);
  // An object made from syntax has no registry name, so DataObject() answers "".
  impl_->dataobject.clear();
  if (error) error->clear();
  return 1;
}

bool DataStore::has_object() const { return impl_->has_def; }

const Definition& DataStore::definition() const { return impl_->def; }

int DataStore::SetTransObject(db::Transaction& trans) {
  // Only the address is kept: the transaction must outlive its use here.
  impl_->trans = &trans;
  return 1;
}

db::Transaction* DataStore::transaction() const { return impl_->trans; }

void DataStore::set_hooks(EventHooks* hooks) { impl_->hooks = hooks; }

// ---------------------------------------------------------------------------------------
// Rows

int32_t DataStore::RowCount() const { return static_cast<int32_t>(impl_->rows->primary.size()); }

int32_t DataStore::ModifiedCount() const {
  int32_t n = 0;
  for (const auto& r : impl_->rows->primary)
    if (r.status == ItemStatus::DataModified || r.status == ItemStatus::NewModified) ++n;
  return n;
}

int32_t DataStore::DeletedCount() const {
  int32_t n = 0;
  // Rows that were inserted and never stored are not counted, as there is nothing to delete for
  // them in the database.
  for (const auto& r : impl_->rows->deleted)
    if (r.status != ItemStatus::New && r.status != ItemStatus::NewModified) ++n;
  return n;
}

// Inserts before `row`; 0 or a row past the end appends. Answers the number of the new row, or -1
// for a negative row or without a definition. The current row is not moved to the new one.
int32_t DataStore::InsertRow(int32_t row) {
  if (!impl_->has_def) return -1;
  auto& p = impl_->rows->primary;
  const int32_t n = static_cast<int32_t>(p.size());
  if (row < 0) return -1;
  if (row == 0 || row > n) row = n + 1;
  std::vector<base::Value> values;
  values.reserve(impl_->def.columns.size());
  for (size_t c = 0; c < impl_->def.columns.size(); ++c) {
    const ColumnDef& cd = impl_->def.columns[c];
    base::Value v = base::Value::null(cd.kind);
    // Initial values are kept as text and converted like an edit; one that does not fit the
    // column's kind leaves the item null.
    if (cd.initial) impl_->coerce(base::Value(*cd.initial), static_cast<int>(c), v);
    values.push_back(v);
  }
  BufferRow r;
  r.cur = PackedValues(values);
  r.status = ItemStatus::New;
  p.insert(p.begin() + (row - 1), std::move(r));
  // Keeps each sharer on the record it was on: with row 3 current, an insert at 2 makes it row 4.
  // A current row of 0 stays 0, since `row` is at least 1 here.
  for (Impl* m : impl_->rows->members)
    if (m->current >= row) ++m->current;
  impl_->retrieve_children();
  impl_->notify_rows();
  return row;
}

int DataStore::DeleteRow(int32_t row) {
  auto& p = impl_->rows->primary;
  // 0 stands for the current row; if there is none, the range test below refuses it.
  if (row == 0) row = impl_->current;
  if (row < 1 || row > static_cast<int32_t>(p.size())) return -1;
  BufferRow r = std::move(p[row - 1]);
  p.erase(p.begin() + (row - 1));
  // A row that was only inserted here is dropped for good; the others move to the deleted buffer,
  // from where discard_changes can bring them back.
  if (r.status == ItemStatus::NotModified || r.status == ItemStatus::DataModified)
    impl_->rows->deleted.push_back(std::move(r));
  const int32_t n = static_cast<int32_t>(p.size());
  // Deleting the current row 3 of 5 leaves 3 current, now the row that followed; deleting 5 of 5
  // gives 4, and deleting the last remaining row gives 0. `moved` is taken before the number is
  // adjusted, and rowfocuschanged is raised even where the number stays the same, because the
  // record differs.
  for (Impl* m : impl_->rows->members) {
    const bool moved = m->current == row;
    if (m->current > row) --m->current;
    if (m->current > n) m->current = n;
    if (moved) {
      m->clear_edit();  // the edit belonged to the deleted row, in whichever sharer it was
      m->focus_changed();
    }
  }
  impl_->notify_rows();
  return 1;
}

// Empties both buffers without recording deletions, for all sharers. Those that had a current row
// are told that it is now 0.
int DataStore::Reset() {
  impl_->rows->primary.clear();
  impl_->rows->deleted.clear();
  for (Impl* m : impl_->rows->members) {
    const bool moved = m->current != 0;
    m->clear_edit();
    m->current = 0;
    if (moved) m->focus_changed();
  }
  impl_->notify_rows();
  return 1;
}

int DataStore::ResetUpdate() {
  impl_->reset_status();
  return 1;
}

int32_t DataStore::GetRow() const { return impl_->current; }

// The current row answers 1 before AcceptText, so an edit there stays pending. For a real move the
// edit is settled first, and a refused one holds the focus; only then may rowfocuschanging veto
// with a nonzero answer. A veto does not undo the accepted edit.
int DataStore::SetRow(int32_t row) {
  if (row < 1 || row > RowCount()) return -1;
  if (row == impl_->current) return 1;
  if (AcceptText() != 1) return -1;
  if (impl_->hooks && impl_->hooks->rowfocuschanging(impl_->current, row) != 0) return -1;
  impl_->current = row;
  impl_->clear_edit();
  impl_->focus_changed();
  return 1;
}

int DataStore::ScrollToRow(int32_t row) {
  const int32_t n = RowCount();
  if (n == 0) return -1;
  if (row < 1) row = 1;
  if (row > n) row = n;
  return SetRow(row) == 1 ? 1 : -1;
}

// Returns the rows to their state before the edits: inserted rows vanish, deleted rows come back,
// changed rows take their saved copy. Statuses are cleared, so nothing is left for an update.
int DataStore::discard_changes() {
  auto& b = *impl_->rows;
  BufferRows kept;
  for (auto& r : b.primary) {
    if (r.status == ItemStatus::New || r.status == ItemStatus::NewModified) continue;
    kept.push_back(std::move(r));
  }
  for (auto& r : b.deleted) kept.push_back(std::move(r));
  b.deleted.clear();
  for (auto& r : kept) {
    if (r.orig) {
      r.cur = std::move(*r.orig);
      r.orig.reset();
    }
    r.cur.clear_changed();
    r.status = ItemStatus::NotModified;
  }
  // The deleted rows were appended at the end; sorting by `seq` puts them back among the others.
  // It also undoes any other order the rows had been given.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const BufferRow& a, const BufferRow& c) { return a.seq < c.seq; });
  b.primary = std::move(kept);
  const int32_t n = RowCount();
  for (Impl* m : b.members) {
    m->clear_edit();
    if (m->current > n) m->current = n;
  }
  impl_->notify_rows();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Items

base::Value DataStore::GetItem(int32_t row, int column, Buffer buffer) const {
  const auto& rows = buffer == Buffer::Primary ? impl_->rows->primary : impl_->rows->deleted;
  if (row < 1 || row > static_cast<int32_t>(rows.size()) || column < 1 ||
      column > static_cast<int>(impl_->def.columns.size()))
    return base::Value();
  return rows[row - 1].cur.get(column - 1);
}

// An unknown name becomes column 0 and gives an empty Value, as a wrong row does.
base::Value DataStore::GetItem(int32_t row, std::string_view column, Buffer buffer) const {
  return GetItem(row, impl_->column_of(column) + 1, buffer);
}

// Answers without copying the text: the view points at the row's own data, so use it before the
// row is changed or removed. False means there was no text to read, and `text` is then not to be
// used.
bool DataStore::GetItemStringView(int32_t row, int column, std::string_view& text) const {
  const auto& rows = impl_->rows->primary;
  return row >= 1 && row <= static_cast<int32_t>(rows.size()) && column >= 1 &&
         rows[row - 1].cur.text(column - 1, text);
}

// Bit i of the answer is set when texts[i] was read: for three columns of which the last fails,
// the answer is 3 (binary 011). One bit per column in an unsigned is why 32 is the limit.
unsigned DataStore::GetItemStringViews(int32_t row, std::span<const int> columns,
                                       std::span<std::string_view> texts) const {
  assert(columns.size() <= 32 && texts.size() >= columns.size());
  const auto& rows = impl_->rows->primary;
  if (row < 1 || row > static_cast<int32_t>(rows.size())) return 0;
  const auto& cur = rows[row - 1].cur;
  unsigned read = 0;
  // a column below 1 is no item: its index below 0 reads nothing
  for (size_t i = 0; i < columns.size(); ++i)
    if (cur.text(columns[i] - 1, texts[i])) read |= 1u << i;
  return read;
}

base::Str DataStore::GetItemString(int32_t row, int column) const {
  // A text is copied once, straight from the packed row.
  std::string_view text;
  if (GetItemStringView(row, column, text)) return base::Str(text);
  // Reached for a null, a column of another kind or an item out of range; the last comes back from
  // GetItem as an empty Value.
  base::Value v = GetItem(row, column);
  if (v.is_null()) return base::Str::null();
  if (v.kind() == base::Kind::String) return v.as_str();
  return base::String(v);
}

base::Str DataStore::GetItemString(int32_t row, std::string_view column) const {
  return GetItemString(row, impl_->column_of(column) + 1);
}

// The typed getters answer a null of their own kind for an unknown column, a null item or an item
// of an unsuitable kind; they do not try to read text as a number or date.
base::Value DataStore::GetItemNumber(int32_t row, std::string_view column) const {
  base::Value v = GetItem(row, column);
  if (v.is_null() || !numeric(v.kind())) return base::Value::null(base::Kind::Double);
  return base::Value(v.real());
}

base::Value DataStore::GetItemDecimal(int32_t row, std::string_view column) const {
  base::Value v = GetItem(row, column);
  if (v.is_null() || !numeric(v.kind())) return base::Value::null(base::Kind::Decimal);
  return base::convert(v, base::Kind::Decimal);
}

base::Value DataStore::GetItemDate(int32_t row, std::string_view column) const {
  base::Value v = GetItem(row, column);
  if (v.is_null() || (v.kind() != base::Kind::Date && v.kind() != base::Kind::DateTime))
    return base::Value::null(base::Kind::Date);
  return base::Value(v.date());
}

base::Value DataStore::GetItemDateTime(int32_t row, std::string_view column) const {
  base::Value v = GetItem(row, column);
  if (v.is_null() || (v.kind() != base::Kind::Date && v.kind() != base::Kind::DateTime))
    return base::Value::null(base::Kind::DateTime);
  return base::Value(v.datetime());
}

base::Value DataStore::GetItemTime(int32_t row, std::string_view column) const {
  base::Value v = GetItem(row, column);
  if (v.is_null() || (v.kind() != base::Kind::Time && v.kind() != base::Kind::DateTime))
    return base::Value::null(base::Kind::Time);
  return base::Value(v.time());
}

int DataStore::SetItem(int32_t row, int column, const base::Value& value) {
  return impl_->set_item(row, column - 1, value);
}

int DataStore::SetItem(int32_t row, std::string_view column, const base::Value& value) {
  return impl_->set_item(row, impl_->column_of(column), value);
}

ItemStatus DataStore::GetItemStatus(int32_t row, int column, Buffer buffer) const {
  const auto& rows = buffer == Buffer::Primary ? impl_->rows->primary : impl_->rows->deleted;
  if (row < 1 || row > static_cast<int32_t>(rows.size())) return ItemStatus::NotModified;
  const BufferRow& r = rows[row - 1];
  // Column 0 asks for the row's status. For a single column the answer is just changed or not, so
  // a new row's items never show as New.
  if (column == 0) return r.status;
  return r.cur.changed(column - 1) ? ItemStatus::DataModified : ItemStatus::NotModified;
}

// Supports one move: declaring a whole row (column 0) unmodified. Rows that are New or NewModified
// refuse it.
int DataStore::SetItemStatus(int32_t row, int column, Buffer buffer, ItemStatus status) {
  auto& rows = buffer == Buffer::Primary ? impl_->rows->primary : impl_->rows->deleted;
  if (row < 1 || row > static_cast<int32_t>(rows.size()) || column != 0 ||
      status != ItemStatus::NotModified)
    return -1;
  BufferRow& r = rows[row - 1];
  if (r.status == ItemStatus::New || r.status == ItemStatus::NewModified) return -1;
  r.status = ItemStatus::NotModified;
  // Without the saved copy the present values become the base that discard_changes returns to; the
  // next set_item saves them afresh.
  r.orig.reset();
  r.cur.clear_changed();
  return 1;
}

ItemStatus DataStore::GetItemStatus(int32_t row, std::string_view column, Buffer buffer) const {
  const int col = impl_->column_of(column);
  if (col < 0) return ItemStatus::NotModified;  // not the row's status, which column 0 asks for
  return GetItemStatus(row, col + 1, buffer);
}

// ---------------------------------------------------------------------------------------
// Search

int32_t DataStore::Find(std::string_view expression, int32_t start, int32_t end) const {
  // Searches rows `start` to `end`, both included, and answers the first hit, 0 for none or -1 for
  // an error. An end below 1 means the last row. When start lies beyond end the search runs
  // backward: 8 to 3 tests 8, 7 and so on down to 3.
  if (!impl_->has_def) return -1;
  Impl& im = *impl_;
  // Repeated searches with one text, as in a find-next loop, compile once. After a failed
  // compilation the cache is empty, so the same text is compiled again.
  if (!im.find_cache || im.find_text != expression) {
    std::string err;
    im.find_cache = Expression::compile(expression, im.def, err);
    im.find_text = std::string(expression);
    if (!im.find_cache) return -1;
  }
  const Expression& e = *im.find_cache;
  const auto& p = im.rows->primary;
  const int32_t n = static_cast<int32_t>(p.size());
  if (n == 0) return 0;
  if (start < 1) start = 1;
  if (end < 1 || end > n) end = n;
  // The quick path covers forward searches only; backward ones go through the evaluator below. An
  // item without text, such as a null, fails its term.
  if (const auto* eq = e.equalities(); eq && start <= end) {
    // Only "column = 'text'" terms: compare the texts in place.
    for (int32_t r = start; r <= end; ++r) {
      const PackedValues& v = p[r - 1].cur;
      bool all = true;
      for (const auto& [c, want] : *eq) {
        std::string_view t;
        if (!v.text(c, t) || t != want) {
          all = false;
          break;
        }
      }
      if (all) return r;
    }
    return 0;
  }
  PackedRowView view(nullptr);
  if (start <= end) {
    for (int32_t r = start; r <= end; ++r) {
      view.reset(&p[r - 1].cur);
      // A negative result is an evaluation error and ends the search at once; zero goes on to the
      // next row.
      if (const int t = e.test(view)) return t < 0 ? -1 : r;
    }
  } else {
    // Keeps the index inside the buffer: from 12 down to 3 in 10 rows, the search begins at 10.
    if (start > n) start = n;
    for (int32_t r = start; r >= end; --r) {
      view.reset(&p[r - 1].cur);
      if (const int t = e.test(view)) return t < 0 ? -1 : r;
    }
  }
  return 0;
}

// Finds the first row whose columns equal all the given values, without an expression to compile.
// It runs forward only: a start beyond end answers 0. With no conditions the first row of the
// range matches.
int32_t DataStore::find_eq(const std::vector<Condition>& conditions, int32_t start,
                           int32_t end) const {
  if (!impl_->has_def) return -1;
  struct Term {
    int col;
    base::Value v;
  };
  std::vector<Term> terms;
  for (const auto& [name, value] : conditions) {
    int c = impl_->column_of(name);
    if (c < 0) return -1;
    base::Value v;
    // Converted once before the loop, so "12" given for a Long column is compared as a number in
    // each row.
    impl_->coerce(value, c, v);
    terms.push_back({c, v});
  }
  const auto& p = impl_->rows->primary;
  const int32_t n = static_cast<int32_t>(p.size());
  if (start < 1) start = 1;
  if (end < 1 || end > n) end = n;
  for (int32_t r = start; r <= end; ++r) {
    bool all = true;
    for (const auto& t : terms) {
      // A null condition matches nothing, not even a null item. The same goes for a text that
      // could not be converted, since coerce leaves null.
      if (t.v.is_null()) {
        all = false;
        break;
      }
      if (t.v.kind() == base::Kind::String) {
        std::string_view s;
        if (!p[r - 1].cur.text(t.col, s) || s != t.v.text()) {
          all = false;
          break;
        }
      } else if (!(p[r - 1].cur.get(t.col) == t.v)) {
        all = false;
        break;
      }
    }
    if (all) return r;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Edit

std::string DataStore::GetColumnName() const {
  // `column` counts the objects of the definition, hence the check against that list; -1 means no
  // control has the focus.
  if (impl_->column < 0 || impl_->column >= static_cast<int>(impl_->def.objects.size())) return "";
  return impl_->def.objects[impl_->column].name;
}

int DataStore::GetColumn() const {
  const std::string n = GetColumnName();
  return n.empty() ? 0 : impl_->column_of(n) + 1;
}

int DataStore::SetColumn(std::string_view column) {
  const VisualObject* o = impl_->def.find_object(column);
  if (!o || o->kind != ObjectKind::Column) {
    // Not a control's name, so it is tried as a column's, and the first control showing that
    // column gets the focus.
    int c = impl_->def.column_index(column);
    if (c < 0) return -1;
    auto controls = impl_->def.controls_of(c);
    if (controls.empty()) return -1;
    o = controls.front();
  }
  // The edit belongs to the old column, so it must be settled before `column` changes; a refused
  // one keeps the focus where it is.
  if (AcceptText() != 1) return -1;
  // Works because `o` points into def.objects itself, so the distance from its start is the index.
  impl_->column = static_cast<int>(o - impl_->def.objects.data());
  impl_->clear_edit();
  if (impl_->hooks) impl_->hooks->column_changed();
  return 1;
}

int DataStore::SetColumn(int column) {
  if (column < 1 || column > static_cast<int>(impl_->def.columns.size())) return -1;
  return SetColumn(impl_->def.columns[column - 1].name);
}

// The typed text comes first; without one, the current item as text, with null shown as "".
std::string DataStore::GetText() const {
  if (impl_->pending) return *impl_->pending;
  const int c = GetColumn();
  if (c < 1 || impl_->current < 1) return "";
  base::Str s = GetItemString(impl_->current, c);
  return s.is_null() ? "" : s.str();
}

int DataStore::SetText(std::string_view text) {
  if (impl_->current < 1 || GetColumn() < 1) return -1;
  // Nothing is stored or checked yet: the text waits until AcceptText, which SetRow and SetColumn
  // call before they move.
  impl_->pending = std::string(text);
  return 1;
}

bool DataStore::edit_pending() const { return impl_->pending.has_value(); }

bool DataStore::edit_refused_by_type() const {
  const int col = GetColumn() - 1;
  if (!impl_->pending || impl_->current < 1 || col < 0) return false;
  base::Value value;
  // The same test AcceptText makes, but without raising type_refused or touching the edit.
  return !impl_->coerce(base::Value(*impl_->pending), col, value);
}

void DataStore::discard_edit() { impl_->clear_edit(); }

// Moves the pending text into the current item. 1 means settled, including nothing pending; -1
// means refused, and the text then stays pending unless a nested call has already taken it.
int DataStore::AcceptText() {
  Impl& im = *impl_;
  if (!im.pending) return 1;
  const int32_t row = im.current;
  const int col = GetColumn() - 1;
  if (row < 1 || col < 0) {
    im.clear_edit();
    return 1;
  }
  // A copy, since the hook may call AcceptText again, which resets `pending` while this text is
  // still in use.
  const std::string text = *im.pending;
  base::Value value;
  if (!im.coerce(base::Value(text), col, value)) {
    if (im.hooks) im.hooks->type_refused(row, GetColumnName(), text);
    return -1;
  }
  if (im.accepting) {
    // Nested inside itemchanged: take the edit now, raise nothing.
    im.pending.reset();
    // Tells the outer call that the edit is already stored, so it does not store it a second time.
    im.consumed = true;
    im.set_item(row, col, value);
    return 1;
  }
  // An edit that leaves the value as it was is no change.
  base::Value old = im.rows->primary[row - 1].cur.get(col);
  if (old == value || (old.is_null() && value.is_null())) {
    im.pending.reset();
    return 1;
  }
  int answer = 0;
  if (im.hooks) {
    im.accepting = true;
    im.consumed = false;
    answer = im.hooks->itemchanged(row, GetColumnName(), text);
    im.accepting = false;
    // The nested call has written the value; an answer of 1 now changes only the result, not the
    // item.
    if (im.consumed) return answer == 1 ? -1 : 1;
  }
  // itemchanged answers 0 to store the value and 1 to refuse it and keep the text pending. Any
  // other answer drops the text, leaves the item as it was and still counts as accepted.
  if (answer == 1) return -1;
  im.pending.reset();
  // The hook may have deleted rows, so the row number is checked again before the write.
  if (answer == 0 && row <= RowCount()) im.set_item(row, col, value);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Children and sharing

int DataStore::GetChild(std::string_view column, DataStore*& child) {
  DataStore* c = impl_->child_of(column);
  if (!c) return -1;
  child = c;
  return 1;
}

// Puts `sharer` on this object's rows. Column counts and kinds must agree position by position, as
// both read the same packed rows by index; names may differ. All refusals come before the first
// change, so a -1 leaves both as they were.
int DataStore::ShareData(DataStore& sharer) {
  if (&sharer == this || !impl_->has_def || !sharer.impl_->has_def) return -1;
  const auto& a = impl_->def.columns;
  const auto& b = sharer.impl_->def.columns;
  if (a.size() != b.size()) return -1;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind) return -1;
  if (impl_->owner) return -1;  // a sharer lends no buffers of its own
  Impl& s = *sharer.impl_;
  // The sharer first leaves any earlier share; if it was an owner, its own sharers are sent off
  // with empty buffers.
  s.leave_share();
  s.rows = impl_->rows;
  s.owner = this->impl_.get();
  s.rows->members.push_back(&s);
  s.current = s.rows->primary.empty() ? 0 : 1;
  s.clear_edit();
  s.notify_rows();
  return 1;
}

int DataStore::ShareDataOff() {
  // Works from both sides: called on a sharer it empties that one, called on the owner it detaches
  // all sharers while the owner keeps its rows.
  impl_->leave_share();
  impl_->notify_rows();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Display

int DataStore::Print() {
  // Printing is left to the hooks; with none set this does nothing and reports success.
  if (impl_->hooks) return impl_->hooks->print(*this);
  return 1;
}

int DataStore::SetRowFocusIndicator(std::string_view indicator) {
  impl_->focus_indicator = std::string(indicator);
  return 1;
}

std::string DataStore::row_focus_indicator() const { return impl_->focus_indicator; }

}  // namespace dw
