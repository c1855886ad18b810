// A DataWindow object at work: its definition, its rows (primary and delete buffers with row
// and item status), its transaction, its drop-down children and its pending edit. A datastore
// is one of these without a display; the runtime's DataWindow control holds one and raises
// its events through EventHooks. The functions keep the names and answers scripts expect.
//
// Invariants:
// - Rows are numbered from 1; a row or column that does not exist reads as null and is never
//   written (the setter answers -1). Nothing here throws at the caller.
// - SetItem marks the item and its row changed even when the value is the same; an inserted
//   row that was never given a value (New) is neither counted nor written.
// - Retrieve replaces every row and clears the delete buffer and all status; a failed
//   Retrieve leaves no rows.
// - Update writes the delete buffer first, then changed and new rows in row order, finding
//   rows by their key columns only, all inside one savepoint: a failure rolls every write of
//   that Update back and keeps the rows and their status, a success resets the status unless
//   asked not to.
// - Sharing: a sharer uses the owner's buffers and status; its own definition and current
//   row stay its own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"
#include "datawindow/definition.h"
#include "datawindow/event_hooks.h"

namespace db {
class Transaction;
}

namespace dw {

enum class ItemStatus { NotModified, DataModified, New, NewModified };
enum class Buffer { Primary, Delete };

// One column = value condition of find_eq.
using Condition = std::pair<std::string, base::Value>;

class DataStore {
 public:
  DataStore();
  // With the registered object `dataobject` (empty when it is unknown).
  explicit DataStore(std::string_view dataobject);
  ~DataStore();
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  // --- the object ---------------------------------------------------------------------
  // DataObject = name: loads the registered definition, drops every row, child, share and
  // the transaction binding. Answers 1, or -1 for an unknown or broken object (then the
  // datastore holds no object).
  int SetDataObject(std::string_view name);
  std::string DataObject() const;
  // Replaces the whole definition with one in the object syntax (as SyntaxFromSQL makes).
  // Answers 1, or -1 with the reason in `error`. No transaction stays bound.
  int Create(std::string_view syntax, std::string* error = nullptr);
  bool has_object() const;
  const Definition& definition() const;

  int SetTransObject(db::Transaction& trans);
  db::Transaction* transaction() const;
  void set_hooks(EventHooks* hooks);

  // --- rows ---------------------------------------------------------------------------
  // Arguments are positional; surplus ones are ignored, missing ones are null. Answers the
  // row count or -1 (unbound, no object, refused SELECT, a statement that could write,
  // database error).
  int32_t Retrieve(const std::vector<base::Value>& args = {});
  template <typename... A>
  int32_t Retrieve(const A&... args) {
    return Retrieve(std::vector<base::Value>{base::Value(args)...});
  }
  int32_t RowCount() const;
  int32_t ModifiedCount() const;
  int32_t DeletedCount() const;
  // Inserts before `row` (0 or past the end: appends); answers the new row's number. The
  // current row is not changed.
  int32_t InsertRow(int32_t row);
  // Moves a retrieved row to the delete buffer; a new row vanishes. 0 = the current row.
  int DeleteRow(int32_t row);
  int Reset();
  int ResetUpdate();

  int32_t GetRow() const;
  int SetRow(int32_t row);
  int ScrollToRow(int32_t row);

  // --- items: by column name (or a column control's name) or 1-based number -------------
  base::Value GetItem(int32_t row, std::string_view column, Buffer buffer = Buffer::Primary) const;
  base::Value GetItem(int32_t row, int column, Buffer buffer = Buffer::Primary) const;
  base::Str GetItemString(int32_t row, std::string_view column) const;
  base::Str GetItemString(int32_t row, int column) const;
  // A text item of the primary buffer in place, for a reader that copies it where it goes:
  // true with `text` viewing the row (valid until the row changes or goes), false for null,
  // an item of another kind or no such item, where GetItemString says what to read.
  bool GetItemStringView(int32_t row, int column, std::string_view& text) const;
  // The same for up to 32 columns of one row at once, texts[i] for columns[i] (texts has room
  // for each): answers the columns read as bits (bit i for columns[i]), 0 for no such row; an
  // unread text is as it was.
  unsigned GetItemStringViews(int32_t row, std::span<const int> columns,
                              std::span<std::string_view> texts) const;
  // Double (number), Decimal, Date, DateTime and Time values; null where there is none.
  base::Value GetItemNumber(int32_t row, std::string_view column) const;
  base::Value GetItemDecimal(int32_t row, std::string_view column) const;
  base::Value GetItemDate(int32_t row, std::string_view column) const;
  base::Value GetItemDateTime(int32_t row, std::string_view column) const;
  base::Value GetItemTime(int32_t row, std::string_view column) const;
  // Converts to the column's type (a text that is no number sets null). Answers 1 or -1.
  int SetItem(int32_t row, std::string_view column, const base::Value& value);
  int SetItem(int32_t row, int column, const base::Value& value);
  // Column 0 asks for the row's status.
  ItemStatus GetItemStatus(int32_t row, std::string_view column,
                           Buffer buffer = Buffer::Primary) const;
  ItemStatus GetItemStatus(int32_t row, int column, Buffer buffer = Buffer::Primary) const;
  // Column 0 to NotModified: a retrieved row's current values count as retrieved (as after a
  // write made elsewhere), so no Update sends them. The only change of status offered; any
  // other, and a new row, answer -1.
  int SetItemStatus(int32_t row, int column, Buffer buffer, ItemStatus status);

  // --- search -------------------------------------------------------------------------
  // The first row from `start` to `end` where `expression` is true (start 0 counts as 1, an
  // end past the last row stops there, an end below start searches backwards); 0 when none,
  // negative when the expression is not valid.
  int32_t Find(std::string_view expression, int32_t start, int32_t end) const;
  // The same for "column = value and ..." with typed values, never parsed as text.
  int32_t find_eq(const std::vector<Condition>& conditions, int32_t start, int32_t end) const;

  // --- edit ---------------------------------------------------------------------------
  // The column that has the focus (its control's name; "" when none) and its number.
  std::string GetColumnName() const;
  int GetColumn() const;
  int SetColumn(std::string_view column);
  int SetColumn(int column);
  // The edit text of the current cell: the pending edit, or the cell's value as text.
  std::string GetText() const;
  // Sets the pending edit of the current cell (what the user typed or picked).
  int SetText(std::string_view text);
  bool edit_pending() const;
  // Takes the pending edit: type check, then itemchanged; inside itemchanged a nested call
  // takes the edit at once and raises nothing. Answers 1, or -1 when refused.
  int AcceptText();
  // True while the pending edit is one the column's type refuses.
  bool edit_refused_by_type() const;
  // Drops the pending edit; the cell keeps its value.
  void discard_edit();

  // --- database -----------------------------------------------------------------------
  // Answers 1 (also with nothing to write) or -1; SQLCode/SQLErrText stay on the
  // transaction. Never commits or rolls back the transaction itself. A sharer bound to no
  // transaction writes on its owner's.
  int Update(bool accept = true, bool reset_flags = true);
  // Puts back what the last Retrieve read: changed values, deleted rows; drops new rows.
  int discard_changes();
  // Replaces the SELECT; `bound` are the values of its `?` placeholders, in order. The new
  // text must give the same result columns; otherwise it is refused (-1) and the next
  // Retrieve answers -1 without running SQL.
  int SetSQLSelect(std::string_view sql, std::vector<base::Value> bound = {});
  std::string GetSQLSelect() const;

  // --- properties ---------------------------------------------------------------------
  // Property assignments "obj.prop=value" separated by blanks or TAB, create and destroy.
  // Answers "" on success or the error text of the first fault (the assignments before it
  // are kept).
  std::string Modify(std::string_view text);
  // Property reads separated by blanks; the values joined by newlines; "!" for an invalid
  // one, "?" for one that has no value.
  std::string Describe(std::string_view text) const;
  // Sets one property from typed parts; the value is data and never parsed. Answers 1 or -1.
  int set_object_property(std::string_view object, std::string_view property,
                          std::string_view value);

  // --- children and sharing -----------------------------------------------------------
  // The drop-down DataWindow child of a column (or column control); -1 when it has none.
  int GetChild(std::string_view column, DataStore*& child);
  // This datastore (the owner) lends its buffers to `sharer`. Answers 1 or -1.
  int ShareData(DataStore& sharer);
  // Ends sharing: as owner, every sharer gets rows of its own (empty); as sharer, this one.
  int ShareDataOff();

  // --- display ------------------------------------------------------------------------
  // The text a cell shows: the code table's or drop-down's display value, formatted.
  std::string display_text(int32_t row, std::string_view object) const;
  int Print();
  int SetRowFocusIndicator(std::string_view indicator);
  std::string row_focus_indicator() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A form, grid or tabular definition in the object syntax for `select` on `trans`, from a
// style string such as "style(type=form)". The SELECT is described, not run, and no
// transaction is begun. Answers "" with the reason in `error` when it fails, also for a text
// that is not one SELECT that writes nothing.
std::string SyntaxFromSQL(db::Transaction& trans, std::string_view select, std::string_view style,
                          std::string& error);

}  // namespace dw
