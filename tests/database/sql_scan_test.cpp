// The questions the layer asks of SQL text before an engine runs it, on texts that trip a
// careless reader: comments before the first word, a carriage return, nested comments, doubled
// quotes, dollar quotes, several statements, write words where nothing writes.
#include "database/sql_scan.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* sql;
  const char* lite;    // the first word on SQLite
  const char* server;  // the first word on the server
  bool reads;          // the server's read-only test
  size_t length;       // the first statement's length on the server
  bool any;            // whether the text holds a statement
};

const Case kCases[] = {
    {"select 1", "select", "select", true, 8, true},
    {"  -- c\nBEGIN", "BEGIN", "BEGIN", false, 12, true},
    {"-- c\rBEGIN", "", "BEGIN", false, 10, true},
    {"-- c\rSELECT 1\nBEGIN", "BEGIN", "SELECT", true, 19, true},
    {"/* a /* b */ c */ COMMIT", "c", "COMMIT", false, 24, true},
    {"/* a */\n-- b\n\t/**/ROLLBACK;", "ROLLBACK", "ROLLBACK", false, 27, true},
    {"/* unterminated", "", "", false, 15, false},
    {"/* x */ (SELECT 1)", "", "", true, 18, true},
    {"\"begin\" x", "", "", false, 9, true},
    {"select$x from t", "select$x", "select$x", false, 15, true},
    {"select\xe4\xb8\xad from t", "select\xe4\xb8\xad", "select\xe4\xb8\xad", false, 16, true},
    {"VALUES (1); x", "VALUES", "VALUES", true, 11, true},
    {"DELETE FROM t WHERE k = '-- y\nBEGIN;'", "DELETE", "DELETE", false, 37, true},
    {"WITH a AS (SELECT 1) SELECT * FROM a", "WITH", "WITH", true, 36, true},
    {"with a as (select 1) select inserted from a", "with", "with", true, 43, true},
    {"WITH a AS (SELECT 1) INSERT INTO t SELECT * FROM a", "WITH", "WITH", false, 50, true},
    {"WITH a AS (SELECT 'Update') SELECT * FROM a", "WITH", "WITH", false, 43, true},
    {"WITH a AS (SELECT 1) SELECT * FROM a -- then delete", "WITH", "WITH", false, 51, true},
    {"WITH a AS (SELECT 1 AS x$merge) SELECT * FROM a", "WITH", "WITH", false, 47, true},
    {"SELECT 'it''s;' ; SELECT 2", "SELECT", "SELECT", true, 17, true},
    {"SELECT \"a;\"\"b\" FROM t;\n", "SELECT", "SELECT", true, 22, true},
    {"select ';' -- ;\n; x", "select", "select", true, 17, true},
    {"create function f() as $body$ a; b $body$; x", "create", "create", false, 42, true},
    {"create function f() as $$ a; b $$; x", "create", "create", false, 34, true},
    {"CREATE TRIGGER x AFTER DELETE ON t BEGIN DELETE FROM u; END; x", "CREATE", "CREATE", false,
     60, true},
    {"/* a /* b; */ c; */ d; e", "c", "d", false, 22, true},
    {"/* a /* b */ SELECT 1 */ DELETE FROM t", "SELECT", "DELETE", false, 38, true},
    {"SELECT x$a$ FROM t; SELECT 2", "SELECT", "SELECT", true, 19, true},
    {"SELECT ARRAY['x', ']'] ; SELECT 2", "SELECT", "SELECT", true, 24, true},
    {"-- a\r; b\nc; d", "c", "", false, 6, true},
    {"  ;\n-- only\n/* c */ ;", "", "", false, 3, false},
    {"", "", "", false, 0, false},
};

TEST(SqlScan, TheLayersQuestionsAreAnsweredAsEachEngineReadsTheText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(db::first_word(c.sql, db::Dialect::sqlite), std::string_view(c.lite));
    EXPECT_EQ(db::first_word(c.sql, db::Dialect::server), std::string_view(c.server));
    EXPECT_EQ(db::reads_only(c.sql), c.reads);
    EXPECT_EQ(db::statement_length(c.sql), c.length);
    EXPECT_EQ(db::has_statement(c.sql), c.any);
  }
}

// SQLite ends a line comment at a line feed only; a text the server would read as transaction
// control is refused there as well.
TEST(SqlScan, TransactionControlIsFoundByEitherReadingOnSqlite) {
  struct Control {
    const char* sql;
    bool lite;
    bool server;
  } cases[] = {
      {"-- c\rBEGIN", true, true},
      {"-- c\rSELECT 1\nBEGIN", true, false},
      {"/* a /* b */ c */ COMMIT", true, true},
      {"/* a */ start transaction", true, true},
      {"begin$x", false, false},
      {"\"begin\"", false, false},
      {"SELECT 'COMMIT'", false, false},
  };
  for (const Control& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(db::transaction_control(c.sql, db::Dialect::sqlite), c.lite);
    EXPECT_EQ(db::transaction_control(c.sql, db::Dialect::server), c.server);
  }
}

}  // namespace
