// The width functions as the loadable extension the stock sqlite3 tool uses on a workspace
// database: its integrity check passes with it, and it counts exactly as the layer does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "database/transaction.h"
#include "schema/schema.h"
#include "temp_folder.h"
#include "tests/support/test_passwords.h"

namespace {

// Checks the width-counting SQL functions from two sides: through the sqlite3 program started by a
// shell, and through a plain library connection that loads the extension and is compared with the
// application's own connection layer. run() returns a command's output, but puts "failed: " before
// it when the exit status is not zero, so comparing the text also checks the exit. Both tests take
// the extension's path from the XTGL_WIDTH_EXTENSION macro.
std::string run(const std::string& command) {
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return "popen failed";
  std::string text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  return pclose(out) == 0 ? text : "failed: " + text;
}

TEST(WidthExtension, TheStockToolChecksAndWritesAWorkspaceDatabaseWithIt) {
  TempFolder tmp;
  const std::string file = db::schema::make_database(tmp.path(), db::schema::Content::Demo,
                                                     test_support::test_passwords());
  // The macro must be a string literal, since it is joined to its neighbours by adjacency. The
  // single quotes keep .load and its path one shell argument, and -bail stops the tool at the
  // first error.
  const std::string tool = "sqlite3 -bail " + file + " '.load " XTGL_WIDTH_EXTENSION "' ";
  EXPECT_EQ(run(tool + "'PRAGMA integrity_check' 2>&1"), "ok\n");
  // The shell sequence '\'' closes the quoted text, adds one quote and opens it again, so the tool
  // receives uname = 'admin'. With 2>&1 an error message would land in the compared text.
  EXPECT_EQ(run(tool + "\"update xt_user set hzm = '管理员' where uname = 'admin'\" "
                       "'select hzm from xt_user where uname = '\\''admin'\\''' 2>&1"),
            "管理员\n");
  // Nine Chinese characters break the column's check, while the three of the name above pass.
  EXPECT_NE(run(tool + "\"update xt_user set hzm = '一二三四五六七八九' where uname = 'admin'\" "
                       "2>&1")
                .find("CHECK constraint failed"),
            std::string::npos);
}

TEST(WidthExtension, CountsAsTheLayerDoes) {
  TempFolder tmp;
  db::Transaction layer{"layer", db::Commit::Auto};
  layer.Database = db::schema::make_database(tmp.path()).string();
  ASSERT_EQ(layer.connect(), 0) << layer.SQLErrText;
  sqlite3* tool = nullptr;
  ASSERT_EQ(sqlite3_open_v2(layer.Database.c_str(), &tool, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  // SQLite refuses sqlite3_load_extension on a new connection until this switch is on.
  sqlite3_db_config(tool, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_load_extension(tool, XTGL_WIDTH_EXTENSION, nullptr, &error), SQLITE_OK)
      << (error ? error : "");

  // A Chinese character is one char and two units, so "a中b" gives 3 and 1+2+1 = 4. The four-byte
  // character outside the basic plane is also one and two, which with the x makes 2 and 3.
  struct Case {
    const char* what;
    base::Value value;
    int chars, units;  // -1: null
  } cases[] = {
      {"ascii", base::Value(std::string("abc")), 3, 3},
      {"empty", base::Value(std::string()), 0, 0},
      {"chinese", base::Value(std::string("文档管理")), 4, 8},
      {"mixed", base::Value(std::string("a中b")), 3, 4},
      {"outside the basic plane", base::Value(std::string("\xF0\x9F\x98\x80x")), 2, 3},
      {"a NUL inside", base::Value(std::string("ab\0cd", 5)), 5, 5},
      {"a stray byte", base::Value(std::string("a\xFF")), 2, 2},
      {"null", base::Value(base::Str::null()), -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // -2 is neither a count nor the -1 for null, so a callback that never ran fails the
    // comparison.
    int chars = -2, units = -2;
    // The layer binds no text with a NUL in it (a file may still hold one from before), so the
    // NUL is made in SQL from a stand-in byte.
    base::Value bound = c.value;
    // "ab\0cd" is bound as "ab\1cd" and the SQL replace turns the \1 back into a NUL. This works
    // because none of the cases holds a \1 of its own.
    if (!bound.is_null()) {
      std::string text = bound.as_str().str();
      std::replace(text.begin(), text.end(), '\0', '\1');
      bound = base::Value(text);
    }
    ASSERT_EQ(layer.query("select char_len(replace(?1, char(1), char(0))), "
                          "gbk_len(replace(?1, char(1), char(0)))",
                          {bound},
                          [&](const db::Row& r) {
                            chars = r[0].is_null() ? -1 : r[0].long_value();
                            units = r[1].is_null() ? -1 : r[1].long_value();
                            return true;
                          }),
              0)
        << layer.SQLErrText;
    EXPECT_EQ(chars, c.chars);
    EXPECT_EQ(units, c.units);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(tool, "select char_len(?1), gbk_len(?1)", -1, &st, nullptr),
              SQLITE_OK);
    // A parameter left unbound is NULL in SQLite, which serves the null case. The explicit size
    // carries the text past a NUL, and SQLITE_TRANSIENT makes SQLite copy it, because it is gone
    // before the step.
    if (!c.value.is_null()) {
      const std::string text = c.value.as_str().str();
      sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // sqlite3_column_int gives 0 for NULL, the same as the count of an empty text, so the type is
    // asked first.
    auto of = [](sqlite3_stmt* s, int i) {
      return sqlite3_column_type(s, i) == SQLITE_NULL ? -1 : sqlite3_column_int(s, i);
    };
    EXPECT_EQ(of(st, 0), c.chars);
    EXPECT_EQ(of(st, 1), c.units);
    // The statement must go before the connection: sqlite3_close refuses while one is still open.
    sqlite3_finalize(st);
  }
  sqlite3_close(tool);
}

}  // namespace
