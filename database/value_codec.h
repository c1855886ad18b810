// How values cross into and out of SQLite: binding a base::Value as a parameter, reading a
// column as the kind its declared type gives, and the text forms the layer stores (decimals
// as canonical decimal text, datetimes as fixed ISO text "YYYY-MM-DD HH:MM:SS", so text order
// is time order; a date is bound as its midnight, a time as "HH:MM:SS").
// Internal to the database library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/value.h"
#include "database/transaction.h"

struct sqlite3_stmt;

namespace db {

// The kind and scale a declared column type gives (see Column in transaction.h).
Column column_from_decl(std::string name, std::string declared);

// Binds one value at 1-based index `i`; answers the SQLite result code. The value must live
// until the statement has been stepped.
int bind_value(sqlite3_stmt* s, int i, const base::Value& v);
// Reads column `i` of the current row as `c` says.
base::Value read_column(sqlite3_stmt* s, int i, const Column& c);
// The same into `out`, reusing the buffer of the text `out` holds: a row-set query reads
// row after row into one Row without allocating per value.
void read_column_into(sqlite3_stmt* s, int i, const Column& c, base::Value& out);
// The text read_column_into gives a typed String column, in place until the next step; false
// for any other column.
bool read_text_in_place(sqlite3_stmt* s, int i, const Column& c, std::string_view& out, bool& null);

std::string decimal_text(const base::Decimal& d);
std::string datetime_text(const base::DateTime& dt);
std::string date_text(const base::Date& d);
std::string time_text(const base::Time& t);
// Parses "YYYY-MM-DD[ HH:MM:SS[.ffffff]]" or "HH:MM:SS"; anything else gives 1900-01-01.
base::DateTime parse_datetime(std::string_view s);
// Parses "[-]digits[.digits]"; false when the text is not such a number.
bool parse_decimal(std::string_view s, base::Decimal& out);
base::Decimal rescale(base::Decimal d, int scale);

// Conversions for host variables of another type than the column's value.
int64_t value_to_int(const base::Value& v);
double value_to_double(const base::Value& v);
base::Decimal value_to_decimal(const base::Value& v);
std::string value_to_text(const base::Value& v);
base::DateTime value_to_datetime(const base::Value& v);

}  // namespace db
