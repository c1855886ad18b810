// The width functions, over the text's bytes as bound (sqlite3_value_bytes), never as a C
// string.
#include "database/sql_functions.h"

// Built into the layer, and again into the loadable extension (sql_extension.cpp), where the
// engine's functions are reached through the table the engine hands over.
#ifdef XTGL_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <string_view>

#include "base/text.h"
#include "base/utf8.h"

namespace db {
namespace {

std::string_view text_of(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return std::string_view(p == nullptr ? "" : p, static_cast<size_t>(sqlite3_value_bytes(v)));
}

void gbk_len_fn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, base::gbk_len(text_of(argv[0])));
}

void char_len_fn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_BLOB:  // bytes, as the engine's length() counts a blob
      return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
    default:
      break;
  }
  const std::string_view s = text_of(argv[0]);
  int n = 0;
  for (size_t i = 0; i < s.size(); i += base::utf8_char_len(s, i)) ++n;
  sqlite3_result_int(ctx, n);
}

}  // namespace

int register_sql_functions(sqlite3* db) {
  // CHECK constraints may only call deterministic, innocuous functions.
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  int rc = sqlite3_create_function_v2(db, "gbk_len", 1, kFlags, nullptr, gbk_len_fn, nullptr,
                                      nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_function_v2(db, "char_len", 1, kFlags, nullptr, char_len_fn, nullptr,
                                    nullptr, nullptr);
}

}  // namespace db
