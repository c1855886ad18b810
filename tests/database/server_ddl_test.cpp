// The schema's DDL in the server's form, and the splitting of scripts into statements.
#include "database/server_ddl.h"

#include <gtest/gtest.h>

#include "database/sql_scan.h"

TEST(ServerDdl, TablesKeepTheirWidthChecksOnUnpaddedTextAndGetTheInsertionOrderColumn) {
  const auto out = db::server_ddl(
      "CREATE TABLE t (\n  k CHAR(4) NOT NULL,\n  d DATETIME,\n  b BLOB,\n  m DECIMAL(10,2),\n"
      "  p decimal(4),\n  n INT,\n  PRIMARY KEY (k),\n  CONSTRAINT k CHECK (gbk_len(k) <= 4)\n);");
  // One CREATE TABLE, six column comments in column order and one storage change for the blob make
  // eight statements.
  ASSERT_EQ(out.size(), 8u);
  // TEXT does not pad as CHAR does, so the CHECK alone holds the width. A decimal without a scale
  // becomes plain NUMERIC, because NUMERIC(4) would round to whole numbers; the comments on the
  // columns preserve the declared types.
  EXPECT_EQ(out[0],
            "CREATE TABLE t (\n  k TEXT COLLATE \"C\" NOT NULL,\n  d TIMESTAMP(0),\n  b BYTEA,\n"
            "  m DECIMAL(10,2),\n  p NUMERIC,\n  n BIGINT,\n  PRIMARY KEY (k),\n"
            "  CONSTRAINT k CHECK (gbk_len(k) <= 4),\n"
            "  xtgl_rowid BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE\n)");
  EXPECT_EQ(out[1], "COMMENT ON COLUMN t.k IS 'CHAR(4)'");
  EXPECT_EQ(out[4], "COMMENT ON COLUMN t.m IS 'DECIMAL(10,2)'");
  EXPECT_EQ(out[5], "COMMENT ON COLUMN t.p IS 'decimal(4)'");
  EXPECT_EQ(out[6], "COMMENT ON COLUMN t.n IS 'INT'");
  EXPECT_EQ(out[7], "ALTER TABLE t ALTER COLUMN b SET STORAGE EXTERNAL");
}

TEST(ServerDdl, ATriggerBecomesAFunctionAndARowTrigger) {
  const auto out = db::server_ddl(
      "CREATE TRIGGER t_gone AFTER DELETE ON t\nBEGIN\n  DELETE FROM u WHERE k = old.k;\nEND;");
  ASSERT_EQ(out.size(), 2u);
  // The trigger body moves into a dollar-quoted function. RETURN NULL is enough there, since the
  // server ignores the result of a row trigger that fires after the change.
  EXPECT_EQ(out[0],
            "CREATE FUNCTION t_gone() RETURNS trigger LANGUAGE plpgsql AS $xtgl$\nBEGIN\n  DELETE "
            "FROM u WHERE k = old.k;\nRETURN NULL;\nEND\n$xtgl$");
  EXPECT_EQ(out[1],
            "CREATE TRIGGER t_gone AFTER DELETE ON t FOR EACH ROW EXECUTE FUNCTION t_gone()");
}

TEST(ServerDdl, ScriptsSplitAfterQuotesCommentsAndTriggerBodies) {
  struct Case {
    const char* sql;
    // The length takes in the closing semicolon: "select 1;" gives 9. Semicolons in quotes,
    // comments, dollar quotes and trigger bodies do not end a statement.
    size_t first;
  } cases[] = {
      {"select 1; select 2", 9},
      {"select ';' -- ;\n; x", 17},
      {"create function f() as $$ a; b $$; x", 34},
      {"CREATE TRIGGER x AFTER DELETE ON t BEGIN DELETE FROM u; END; x", 60},
  };
  for (auto& c : cases) EXPECT_EQ(db::statement_length(c.sql), c.first) << c.sql;
  // Comments and bare semicolons alone do not count as a statement.
  EXPECT_FALSE(db::has_statement("  -- only a comment\n /* and */ ;"));
  EXPECT_TRUE(db::has_statement("-- c\nselect 1"));
}
