// How values cross into and out of SQLite: binding a base::Value as a parameter and reading a
// column as the kind its declared type gives, in the text forms of value_text.h.
// Internal to the database library.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "base/value.h"
#include "database/vocabulary.h"

namespace db {

// Binds one value at 1-based index `i`; answers the SQLite result code. The value must live
// until the statement has been stepped.
int bind_value(sqlite3_stmt* s, int i, const base::Value& v);
// Reads column `i` of the current row as `c` says.
base::Value read_column(sqlite3_stmt* s, int i, const Column& c);
// The same into `out`, reusing the buffer of the text `out` holds: a row-set query reads
// row after row into one Row without allocating per value.
void read_column_into(sqlite3_stmt* s, int i, const Column& c, base::Value& out);
// The text read_column_into gives a typed String column, in place until the next step; false
// for any other column. Inline: a retrieve reads every text of every row through it.
inline bool read_text_in_place(sqlite3_stmt* s, int i, const Column& c, std::string_view& out,
                               bool& null) {
  if (!c.typed || c.kind != base::Kind::String) return false;
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  null = p == nullptr;
  out =
      p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string_view();
  return true;
}

}  // namespace db
