// Values across the SQLite boundary. Text is bound and read with its byte length, so NUL and
// any byte sequence stay data; nothing is padded or trimmed.
#include "database/sqlite_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "database/value_text.h"

namespace db {
namespace {

// The text of column `i`; "" for the null pointer of a NULL (or of no memory).
std::string_view column_text(sqlite3_stmt* s, int i) {
  // The text call comes before the byte count: it may convert the stored value to UTF-8, and
  // sqlite3_column_bytes then gives the length of that form. The view points into SQLite's memory
  // and ends with the next step.
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, i)))
           : std::string_view("");
}

}  // namespace

int bind_value(sqlite3_stmt* s, int i, const base::Value& v) {
  // A null goes first, whatever its kind: SQLite's NULL carries none, and read_column gives the
  // kind back from the column's declaration.
  if (v.is_null()) return sqlite3_bind_null(s, i);
  switch (v.kind()) {
    case base::Kind::String:
      return sqlite3_bind_text(s, i, v.text().data(), static_cast<int>(v.text().size()),
                               SQLITE_STATIC);
    case base::Kind::Integer:
    case base::Kind::Long:
    case base::Kind::Boolean:
      return sqlite3_bind_int64(s, i, v.whole());
    case base::Kind::Double:
      return sqlite3_bind_double(s, i, v.real());
    case base::Kind::Decimal:
      // The text is a temporary that dies with this statement, so SQLITE_TRANSIENT has SQLite copy
      // it during the call; the String case can pass SQLITE_STATIC because `v` outlives the step.
      return sqlite3_bind_text(s, i, decimal_text(v.decimal()).c_str(), -1, SQLITE_TRANSIENT);
    case base::Kind::Date:
      // As midnight, so a date compares with datetime columns as that moment does.
      return sqlite3_bind_text(s, i, datetime_text(base::DateTime{v.date(), {}}).c_str(), -1,
                               SQLITE_TRANSIENT);
    case base::Kind::Time:
      return sqlite3_bind_text(s, i, time_text(v.time()).c_str(), -1, SQLITE_TRANSIENT);
    case base::Kind::DateTime:
      return sqlite3_bind_text(s, i, datetime_text(v.datetime()).c_str(), -1, SQLITE_TRANSIENT);
    case base::Kind::Blob:
      // An empty blob may have a null data pointer, which SQLite would bind as NULL; a zeroblob of
      // length 0 keeps it an empty value.
      if (v.blob().empty()) return sqlite3_bind_zeroblob(s, i, 0);
      return sqlite3_bind_blob64(s, i, v.blob().data(), v.blob().size(), SQLITE_STATIC);
  }
  return SQLITE_MISUSE;
}

base::Value read_column(sqlite3_stmt* s, int i, const Column& c) {
  if (c.typed && c.kind == base::Kind::String) {
    // The text pointer is null only for NULL (or no memory, which reads as NULL too).
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    if (!p) return base::Value::null(base::Kind::String);
    return base::Value(std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))));
  }
  // Asked before the value is fetched below, since a converting sqlite3_column call leaves the
  // type undefined afterwards.
  int type = sqlite3_column_type(s, i);
  if (!c.typed) {
    switch (type) {
      case SQLITE_NULL:
        return base::Value();
      case SQLITE_INTEGER: {
        int64_t n = sqlite3_column_int64(s, i);
        base::Value v(static_cast<int32_t>(n));
        // Only a number that survives the cast stays 32-bit: 3000000000 would become -1294967296,
        // differs from `n` and is given as the double 3000000000.0.
        if (n != static_cast<int32_t>(n)) return base::Value(static_cast<double>(n));
        return v;
      }
      case SQLITE_FLOAT:
        return base::Value(sqlite3_column_double(s, i));
      case SQLITE_BLOB: {
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, i));
        return base::Value(base::Blob(p, p + sqlite3_column_bytes(s, i)));
      }
      default: {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return base::Value(std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))));
      }
    }
  }
  if (type == SQLITE_NULL) return base::Value::null(c.kind);
  switch (c.kind) {
    case base::Kind::String: {
      auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
      return base::Value(std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))));
    }
    case base::Kind::Integer:
      return base::Value(static_cast<int16_t>(sqlite3_column_int64(s, i)));
    case base::Kind::Long:
      return base::Value(static_cast<int32_t>(sqlite3_column_int64(s, i)));
    case base::Kind::Boolean:
      return base::Value(sqlite3_column_int64(s, i) != 0);
    case base::Kind::Double:
      return base::Value(sqlite3_column_double(s, i));
    case base::Kind::Decimal: {
      // A Decimal is a whole number with its scale, so a stored integer is scaled up: 5 at scale 2
      // becomes 500 with scale 2, which is 5.00. A negative scale counts as 0 here, while the
      // float case passes it on unchanged.
      int scale = std::max(c.scale, 0);
      if (type == SQLITE_INTEGER)
        return base::Value(
            base::Decimal{sqlite3_column_int64(s, i) * pow10(scale), static_cast<uint8_t>(scale)});
      if (type == SQLITE_FLOAT)
        return base::Value(decimal_from_double(sqlite3_column_double(s, i), c.scale));
      // Decimals that bind_value wrote as text come back here, unless the column's affinity turned
      // them into a number, which the two cases above take.
      base::Value v;
      value_from_text(column_text(s, i), c, v);
      return v;
    }
    case base::Kind::Date:
    case base::Kind::Time:
    case base::Kind::DateTime: {
      base::Value v;
      value_from_text(column_text(s, i), c, v);
      return v;
    }
    case base::Kind::Blob: {
      // A zero-length blob comes as a null pointer with 0 bytes, so the range is empty and the
      // result an empty Blob, not a null.
      auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, i));
      return base::Value(base::Blob(p, p + sqlite3_column_bytes(s, i)));
    }
  }
  return base::Value();
}

void read_column_into(sqlite3_stmt* s, int i, const Column& c, base::Value& out) {
  if (!c.typed) {
    out = read_column(s, i, c);
    return;
  }
  // Each value is read with the one call of its kind; the type of the stored value is asked
  // only when that call's answer could also be a NULL's.
  switch (c.kind) {
    case base::Kind::String: {
      auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
      if (!p) {
        out = base::Value::null(base::Kind::String);
        return;
      }
      out.assign_text(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, i))));
      return;
    }
    case base::Kind::Integer:
    case base::Kind::Long:
    case base::Kind::Boolean: {
      const int64_t n = sqlite3_column_int64(s, i);
      // SQLite answers 0 for a NULL read as an integer, so a 7 is taken at once and only a 0 costs
      // the second call.
      if (n == 0 && sqlite3_column_type(s, i) == SQLITE_NULL) {
        out = base::Value::null(c.kind);
      } else if (c.kind == base::Kind::Integer) {
        out = base::Value(static_cast<int16_t>(n));
      } else if (c.kind == base::Kind::Long) {
        out = base::Value(static_cast<int32_t>(n));
      } else {
        out = base::Value(n != 0);
      }
      return;
    }
    case base::Kind::Date:
    case base::Kind::Time:
    case base::Kind::DateTime: {
      const auto text = column_text(s, i);
      // column_text gives "" for NULL as well as for stored empty text; only the former becomes
      // null here, the latter goes on to be parsed.
      if (text.empty() && sqlite3_column_type(s, i) == SQLITE_NULL) {
        out = base::Value::null(c.kind);
        return;
      }
      datetime_from_text(text, c.kind, out);
      return;
    }
    // Double, Decimal and Blob have no shortcut and take read_column's path, its NULL check
    // included.
    default:
      out = read_column(s, i, c);
      return;
  }
}

}  // namespace db
