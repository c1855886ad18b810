// The forms values take as text in either engine, and the conversions between them: decimals
// as canonical decimal text, datetimes as fixed ISO text "YYYY-MM-DD HH:MM:SS", so text order
// is time order; a date is bound as its midnight, a time as "HH:MM:SS". No engine's API here:
// the SQLite binding is in sqlite_values.h, the server's in pg_engine.cpp.
// Internal to the database library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/value.h"
#include "database/vocabulary.h"

namespace db {

// The kind and scale a declared column type gives (see Column in vocabulary.h).
Column column_from_decl(std::string name, std::string declared);

// The one conversion of a stored text to the value the kind of `c` gives: the server hands
// every value as text, SQLite its decimals and datetimes. `text` must be followed by a NUL, as
// both engines hand it. A String reuses the buffer of the text `out` holds.
void value_from_text(std::string_view text, const Column& c, base::Value& out);
// The same for a Date, Time or DateTime column, `kind` being the column's.
void datetime_from_text(std::string_view text, base::Kind kind, base::Value& out);

std::string decimal_text(const base::Decimal& d);
std::string datetime_text(const base::DateTime& dt);
std::string date_text(const base::Date& d);
std::string time_text(const base::Time& t);
// Parses "YYYY-MM-DD[ HH:MM:SS[.ffffff]]" or "HH:MM:SS"; anything else gives 1900-01-01.
base::DateTime parse_datetime(std::string_view s);
// Parses "[-]digits[.digits]"; false when the text is not such a number.
bool parse_decimal(std::string_view s, base::Decimal& out);
base::Decimal rescale(base::Decimal d, int scale);
int64_t pow10(int n);
// `d` at `scale` decimals, rounded; scale -1: its shortest exact decimal form.
base::Decimal decimal_from_double(double d, int scale);

// Conversions for host variables of another type than the column's value.
int64_t value_to_int(const base::Value& v);
double value_to_double(const base::Value& v);
base::Decimal value_to_decimal(const base::Value& v);
std::string value_to_text(const base::Value& v);
base::DateTime value_to_datetime(const base::Value& v);

}  // namespace db
