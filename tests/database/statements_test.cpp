// Embedded statements: SELECT INTO and its targets, values that stay data, typed row sets,
// insertion order, width refusals, the dialect forms, the statement log.
#include <array>
#include <cstdio>
#include <vector>

#include "database/column_width.h"
#include "db_fixture.h"

using base::Str;
using base::Value;
using db::execsql;
using db::sqlca;

TEST_F(DbTest, SelectIntoLeavesItsTargetsOnNoRowOrError) {
  exec("CREATE TABLE t (k char(10), n int, s char(10))");
  exec("INSERT INTO t VALUES ('a', 7, NULL)");
  exec("INSERT INTO t VALUES ('b', 8, 'x')");
  exec("INSERT INTO t VALUES ('b', 9, 'y')");

  // These starting values must survive all four failing calls below: no row, a missing table, two
  // matching rows, and fewer columns than targets.
  int16_t n = 42;
  Str s = "start";
  EXPECT_EQ(execsql.select_into("SELECT n, s FROM t WHERE k = ?", {"zz"}, n, s), 100);
  EXPECT_EQ(execsql.select_into("SELECT n, s FROM nowhere WHERE k = ?", {"a"}, n, s), -1);
  // Two rows have k = 'b'; the call fails instead of quietly taking the first.
  EXPECT_EQ(execsql.select_into("SELECT n, s FROM t WHERE k = ?", {"b"}, n, s), -1);
  EXPECT_EQ(execsql.select_into("SELECT n FROM t WHERE k = ?", {"a"}, n, s), -1);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(s, "start");

  EXPECT_EQ(execsql.select_into("SELECT n, s FROM t WHERE k = ?", {"a"}, n, s), 0);
  EXPECT_EQ(n, 7);
  // A NULL column makes the target null, which is not the same as an empty string.
  EXPECT_TRUE(s.is_null());
  EXPECT_EQ(execsql.SQLNRows, 1);

  Str top;
  // An aggregate over no rows still returns one row, holding NULL, so the answer is 0 and not 100.
  EXPECT_EQ(execsql.select_into("SELECT max(s) FROM t WHERE k = ?", {"none"}, top), 0);
  EXPECT_TRUE(top.is_null());
}

TEST_F(DbTest, ValuesWithQuotesSeparatorsAndOddCharactersStayData) {
  exec("CREATE TABLE t (k char(40))");
  // The entry with the NUL byte passes its length of 7, since a string built from the literal
  // alone would end at "nul".
  std::vector<std::string> odd = {
      "it's",
      "x'); DROP TABLE t; --",
      "a;b",
      "tab\there",
      std::string("nul\0mid", 7),
      "non-GBK \xF0\x9F\x98\x80 \xE2\x82\xAC",
      " lead and trail ",
      "",
  };
  // A NUL byte is refused, never cut at.
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?)", {odd[4]}), -1);
  EXPECT_NE(execsql.SQLErrText.find("NUL byte"), std::string::npos) << execsql.SQLErrText;
  EXPECT_EQ(count(execsql, "t"), 0);
  // The refused value is taken out so that the remaining ones match the stored rows index by
  // index.
  odd.erase(odd.begin() + 4);
  for (auto& v : odd) exec("INSERT INTO t VALUES (?)", {v});
  for (auto& v : odd) {
    int32_t n = 0;
    // Finding each value by equality shows that it was bound whole on the way in and again in the
    // search.
    ASSERT_EQ(execsql.select_into("SELECT count(*) FROM t WHERE k = ?", {v}, n), 0);
    EXPECT_EQ(n, 1) << v;
  }
  db::RowSet rs;
  ASSERT_EQ(execsql.retrieve("SELECT k FROM t", {}, rs), 0);
  ASSERT_EQ(rs.rows.size(), odd.size());
  // The comparison by index relies on rows coming back in insertion order although the SELECT has
  // no ORDER BY. The last value also proves that an empty string is stored as empty and not as
  // NULL.
  for (size_t i = 0; i < odd.size(); ++i) {
    EXPECT_EQ(rs.rows[i][0].text(), odd[i]);
    EXPECT_FALSE(rs.rows[i][0].is_null());
  }
  // A trailing blank is not ignored when comparing.
  int32_t n = 0;
  execsql.select_into("SELECT count(*) FROM t WHERE k = ?", {" lead and trail"}, n);
  EXPECT_EQ(n, 0);
}

TEST_F(DbTest, RowsAreTypedByTheDeclaredColumnTypes) {
  exec(
      "CREATE TABLE t (c char(5), i smallint, l int, d decimal(10,2), f number, dt datetime,"
      " dd date, b blob, m decimal(4))");
  base::DateTime when{{2024, 3, 5}, {14, 7, 9, 0}};
  // A Decimal is given as its digits and its scale: {12345, 2} is 123.45, and {12345, 4} is
  // 1.2345.
  exec("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
       {"abc", int16_t{-3}, int32_t{70000}, base::Decimal{12345, 2}, 2.5, when,
        base::Date{2020, 1, 31}, base::Blob{0, 1, 2}, base::Decimal{12345, 4}});
  exec("INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
  db::RowSet rs;
  // The expression l + 1 has no declared type, so its kind comes from the value itself and its
  // column is marked as not typed.
  ASSERT_EQ(sqlca.retrieve("SELECT c, i, l, d, f, dt, dd, b, l + 1 AS e, m FROM t", {}, rs), 0);
  ASSERT_EQ(rs.rows.size(), 2u);
  const auto& r = rs.rows[0];
  EXPECT_EQ(r[0], Value("abc"));
  EXPECT_EQ(r[1], Value(int16_t{-3}));
  EXPECT_EQ(r[2], Value(int32_t{70000}));
  EXPECT_EQ(r[3].kind(), base::Kind::Decimal);
  EXPECT_EQ(r[3].decimal(), (base::Decimal{12345, 2}));
  EXPECT_EQ(r[4], Value(2.5));
  EXPECT_EQ(r[5], Value(when));
  EXPECT_EQ(r[6], Value(base::Date{2020, 1, 31}));
  EXPECT_EQ(r[7], Value(base::Blob{0, 1, 2}));
  EXPECT_EQ(r[8], Value(int32_t{70001}));
  EXPECT_EQ(r[9].decimal(), (base::Decimal{12345, 4}));  // no declared scale: nothing rounded
  EXPECT_EQ(rs.columns[3].scale, 2);
  EXPECT_FALSE(rs.columns[8].typed);
  const auto& nulls = rs.rows[1];
  // A NULL still takes the kind of its declared column, so code that looks at the kind need not
  // treat empty rows apart.
  EXPECT_EQ(nulls[1], Value::null(base::Kind::Integer));
  EXPECT_EQ(nulls[5], Value::null(base::Kind::DateTime));
  // Dates compare as text in time order.
  int32_t n = 0;
  // An empty time part means midnight, so the range runs from the start of 5 March to the start of
  // 6 March and takes in 14:07:09. The row whose dt is NULL never matches.
  sqlca.select_into(
      "SELECT count(*) FROM t WHERE dt BETWEEN ? AND ?",
      {Value(base::DateTime{{2024, 3, 5}, {}}), Value(base::DateTime{{2024, 3, 6}, {}})}, n);
  EXPECT_EQ(n, 1);
  // A date bound against a datetime column stands for its midnight.
  exec("INSERT INTO t (dt) VALUES ('2024-03-06 00:00:00')");
  sqlca.select_into("SELECT count(*) FROM t WHERE dt BETWEEN ? AND ?",
                    {Value(base::Date{2024, 3, 5}), Value(base::Date{2024, 3, 6})}, n);
  // The new row lies exactly on the upper bound. Were the date compared as the bare text
  // "2024-03-06", it would sort before "2024-03-06 00:00:00" and the row would be missed.
  EXPECT_EQ(n, 2);
}

TEST_F(DbTest, AStatementMayRunInsideTheRowsOfAnother) {
  exec("CREATE TABLE t (k char(3))");
  exec("INSERT INTO t VALUES ('a'), ('b')");
  const char* sql = "SELECT k FROM t WHERE k >= ?";
  std::string seen;
  // Both calls use the same text but bind different values. If they shared one running statement,
  // the inner call would reset the outer one or change its bound value; instead the outer loop
  // still visits a and then b, and the inner one finds b each time.
  int rc = sqlca.query(sql, {"a"}, [&](const db::Row& r) {
    Str inner;
    sqlca.select_into(sql, {"b"}, inner);  // the same text, while the outer one is stepping
    seen += r[0].text() + inner.str() + " ";
    // Returning true asks for the next row.
    return true;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen, "ab bb ");
}

// Texts of one length run in turn, a few and then more than the prepared statements kept, each
// run gives its own text's answer.
TEST_F(DbTest, TextsOfOneLengthRunInTurnEachGiveTheirOwnAnswer) {
  for (int kinds : {3, 90}) {
    for (int round = 0; round < 3; ++round)
      for (int k = 0; k < kinds; ++k) {
        char sql[32];
        // Padding to three digits gives every text the same length, so only the digits tell them
        // apart and a lookup that trusted the length would mix them up.
        std::snprintf(sql, sizeof sql, "SELECT %03d + ?", k);
        int32_t n = -1;
        ASSERT_EQ(sqlca.select_into(sql, {Value(int32_t{round})}, n), 0) << sql;
        // Text 007 in round 2 must give 9; a statement taken from another text, or a value left
        // from an earlier round, would give a different sum.
        EXPECT_EQ(n, k + round) << sql;
      }
  }
}

TEST_F(DbTest, RowsComeInInsertionOrderWhereNoOrderDecides) {
  // The primary key gives the engine an index in key order, which differs from the order of
  // insertion below, so an answer read straight from the index would show.
  exec("CREATE TABLE t (k char(3) PRIMARY KEY, g int)");
  exec("CREATE TABLE u (k char(3), x char(3))");
  for (auto [k, g] :
       std::array<std::pair<const char*, int>, 4>{{{"003", 1}, {"001", 2}, {"004", 1}, {"002", 2}}})
    exec("INSERT INTO t VALUES (?, ?)", {k, g});
  exec("INSERT INTO u VALUES ('002', 'b'), ('003', 'a'), ('002', 'a')");
  // Values within a row are joined by a colon and each row ends with a blank; a NULL adds no text.
  auto keys = [&](const std::string& sql) {
    std::string out;
    db::RowSet rs;
    EXPECT_EQ(execsql.retrieve(sql, {}, rs), 0) << execsql.SQLErrText;
    for (auto& r : rs.rows)
      for (auto& v : r) out += v.text() + (&v == &r.back() ? " " : ":");
    return out;
  };
  EXPECT_EQ(keys("SELECT k FROM t"), "003 001 004 002 ");
  // A range on the key invites an index scan, which would give 002 003 004.
  EXPECT_EQ(keys("SELECT k FROM t WHERE k > '001'"), "003 004 002 ");
  // Within each g the rows keep their insertion order: 001 before 002, then 003 before 004.
  EXPECT_EQ(keys("SELECT k FROM t ORDER BY g DESC"), "001 002 003 004 ");
  // 003 and 004 tie on g, so the tie must be settled before the limit cuts the list.
  EXPECT_EQ(keys("SELECT k FROM t ORDER BY g LIMIT 1"), "003 ");
  // The order of t comes first and that of u second, so the two partners of 002 appear as b and
  // then a, as they were inserted.
  EXPECT_EQ(keys("SELECT t.k, u.x FROM t, u WHERE t.k = u.k"), "003:a 002:b 002:a ");
  // 001 has no partner in u, and its NULL shows as nothing after the colon.
  EXPECT_EQ(keys("SELECT a.k, b.x FROM t a LEFT JOIN u b ON a.k = b.k WHERE a.g = 2"),
            "001: 002:b 002:a ");
  // The values were inserted as b, a, a, and each distinct one stands where it first appeared.
  EXPECT_EQ(keys("SELECT DISTINCT u.x FROM u"), "b a ");
}

TEST_F(DbTest, AValueWiderThanItsColumnIsRefusedNamingTheColumn) {
  // The bytes unit counts a Chinese character as two, so five of them fill the width of 10,
  // although they take 15 bytes in UTF-8. The characters unit below counts each as one.
  exec("CREATE TABLE bytes_t (bm char(3), bmnr char(10), " +
       db::width_check("bmnr", 10, db::WidthUnit::Bytes) + ")");
  exec("CREATE TABLE chars_t (xlh char(10), wjbt char(10), " +
       db::width_check("wjbt", 10, db::WidthUnit::Characters) + ")");
  const std::string ten_chinese = "一二三四五六七八九十";
  const std::string nul(1, '\0');  // refused, whatever the width
  struct Case {
    const char* table;
    std::string value;
    // The answer that the width alone would give. Values holding a NUL byte are expected to fail
    // in any case and leave the loop before this is compared.
    int code;
  } cases[] = {
      {"bytes_t", "五个汉字啊", 0},    // 10 bytes
      {"bytes_t", "五个汉字啊a", -1},  // 11 bytes
      {"bytes_t", ten_chinese, -1},
      {"chars_t", ten_chinese, 0},  // 10 characters
      {"chars_t", ten_chinese + "a", -1},
      {"chars_t", "a" + nul + "bcdefghi", 0},
      {"chars_t", "a" + nul + "bcdefghij", -1},
      {"bytes_t", nul + "五个汉字啊", -1},
  };
  for (auto& c : cases) {
    std::string col = std::string(c.table) == "bytes_t" ? "bmnr" : "wjbt";
    int rc = sqlca.execute("INSERT INTO " + std::string(c.table) + " (" + col + ") VALUES (?)",
                           {c.value});
    if (c.value.find('\0') != std::string::npos) {
      // No NUL byte is stored, whatever the width.
      EXPECT_EQ(rc, -1);
      EXPECT_NE(sqlca.SQLErrText.find("NUL byte"), std::string::npos) << sqlca.SQLErrText;
      continue;
    }
    EXPECT_EQ(rc, c.code) << c.table << " " << c.value;
    if (rc != 0) {
      // The message has to name table and column, for example bytes_t.bmnr, and state the limit.
      EXPECT_NE(sqlca.SQLErrText.find(std::string(c.table) + "." + col), std::string::npos)
          << sqlca.SQLErrText;
      EXPECT_NE(sqlca.SQLErrText.find("at most 10"), std::string::npos) << sqlca.SQLErrText;
    }
  }
  // The accepted rows are committed first so that the other connection can read them after the
  // refused update.
  ASSERT_TRUE(sqlca.commit());
  // The check holds for an UPDATE as well: ten characters plus x make eleven, and the stored value
  // stays as it was.
  EXPECT_EQ(
      sqlca.execute("UPDATE chars_t SET wjbt = ? WHERE wjbt = ?", {ten_chinese + "x", ten_chinese}),
      -1);
  EXPECT_NE(sqlca.SQLErrText.find("at most 10 characters"), std::string::npos);
  Str kept;
  execsql.select_into("SELECT wjbt FROM chars_t WHERE wjbt LIKE '一%'", {}, kept);
  EXPECT_EQ(kept, ten_chinese.c_str());
}

TEST_F(DbTest, ServerDialectFormsRunInTheEnginesForm) {
  exec("CREATE TABLE gw_bmgjcbm (gjcbm char(5), gjcmc char(50), gjcsjlx char(4))");
  exec("CREATE TABLE gw_gjc_zjgx2 (ygbh char(6), gjcbm char(5), gjchzm char(50), gjclx char(4))");
  exec("INSERT INTO gw_bmgjcbm VALUES ('00001', '标题', 'zf'), ('00002', '日期', 'rq')");
  // The third row's code, 00009, has no match in gw_bmgjcbm, so the joined update below changes
  // only two of the three rows.
  exec("INSERT INTO qdb.gw_gjc_zjgx2 (ygbh, gjcbm) VALUES (?, ?), (?, ?), (?, ?)",
       {"u1", "00001", "u2", "00002", "u2", "00009"});
  exec(
      "update gw_gjc_zjgx2 set gw_gjc_zjgx2.gjchzm =gw_bmgjcbm.gjcmc , gw_gjc_zjgx2.gjclx "
      "=gw_bmgjcbm.gjcsjlx from gw_bmgjcbm , gw_gjc_zjgx2 where gw_bmgjcbm.gjcbm "
      "=gw_gjc_zjgx2.gjcbm");
  EXPECT_EQ(execsql.SQLNRows, 2);  // every user's rows, and no self-join
  Str mc, lx;
  execsql.select_into("SELECT gjchzm, gjclx FROM qdb.gw_gjc_zjgx2 WHERE gjcbm = ?", {"00002"}, mc,
                      lx);
  EXPECT_EQ(mc, "日期");
  EXPECT_EQ(lx, "rq");
  int32_t n = -1;
  exec("delete gw_gjc_zjgx2 from gw_gjc_zjgx2 where ygbh = ?", {"u2"});
  EXPECT_EQ(execsql.SQLNRows, 2);
  // The prefix inside a literal is data.
  exec("INSERT INTO gw_bmgjcbm VALUES ('00003', 'qdb.gw_wjsx', 'zf')");
  execsql.select_into("SELECT count(*) FROM gw_bmgjcbm WHERE gjcmc = 'qdb.gw_wjsx'", {}, n);
  EXPECT_EQ(n, 1);
  // substring and the double-byte length are there.
  execsql.select_into(
      "SELECT count(*) FROM gw_bmgjcbm WHERE substring(gjcbm, 1, 4) = ? AND gbk_len(gjcmc) = 4",
      {"0000"}, n);
  // All three codes begin with 0000, but only the two Chinese names have a double-byte length of
  // 4; 'qdb.gw_wjsx' has 11.
  EXPECT_EQ(n, 2);
  // A double-quoted word is a name, never a string literal.
  EXPECT_EQ(execsql.select_into("SELECT count(*) FROM gw_bmgjcbm WHERE gjcsjlx = \"zf\"", {}, n),
            -1);
}

TEST_F(DbTest, MalformedCallsAreRefusedNotGuessed) {
  exec("CREATE TABLE t (k char(20))");
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?)", {}), -1);
  EXPECT_NE(execsql.SQLErrText.find("1 parameters but 0 values"), std::string::npos);
  // The whole text is refused before its first statement runs, as the count of 0 shows.
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?); DELETE FROM t", {"a"}), -1);
  EXPECT_EQ(count(execsql, "t"), 0);
  // Transaction control is refused however it is dressed, and leaves what is pending as it was:
  // neither committed nor begun behind the layer's back.
  std::vector<std::string> controls = {"COMMIT",
                                       " rollback",
                                       "begin immediate",
                                       "SAVEPOINT x",
                                       "-- note\nBEGIN",
                                       "/* note */ COMMIT",
                                       "/* a */\n-- b\n\t/**/ROLLBACK",
                                       "-- note\rBEGIN",
                                       "--\nEND",
                                       "START TRANSACTION",
                                       "ABORT"};
  // The server nests block comments; SQLite ends a line comment at a line feed only.
  if (on_server())
    controls.push_back("/* a /* b */ c */ COMMIT");
  else
    controls.push_back("-- note\rSELECT 1\nBEGIN");
  for (const std::string& control : controls) {
    SCOPED_TRACE(control);
    // Each text is tried with nothing pending and again with an insert pending, because it could
    // do harm by opening a transaction or by ending one.
    for (const bool with_pending : {false, true}) {
      if (with_pending) {
        ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES ('p')"), 0);
      }
      EXPECT_EQ(sqlca.execute(control), -1);
      EXPECT_NE(sqlca.SQLErrText.find("commit()"), std::string::npos) << sqlca.SQLErrText;
      EXPECT_EQ(sqlca.pending(), with_pending);
      // The connection must still take work after the refusal. The rollback then removes both 'p'
      // and 'q'; had the refused text committed, 'p' would still be counted.
      EXPECT_EQ(sqlca.execute("INSERT INTO t VALUES ('q')"), 0) << sqlca.SQLErrText;
      EXPECT_TRUE(sqlca.rollback());
      EXPECT_EQ(count(execsql, "t"), 0);
    }
  }
  // The same words inside a literal, or after a comment that a literal holds, are data.
  std::string got;
  EXPECT_EQ(sqlca.select_into("SELECT '-- x'", {}, got), 0) << sqlca.SQLErrText;
  EXPECT_EQ(got, "-- x");
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES ('/* x */ COMMIT')"), 0) << execsql.SQLErrText;
  // Only the second condition matches, on the row stored just before, so one row goes. The BEGIN
  // after the line feed belongs to the literal.
  EXPECT_EQ(execsql.execute("/* note */ DELETE FROM t WHERE k = '-- y\nBEGIN' OR k LIKE '/*%'"), 0)
      << execsql.SQLErrText;
  EXPECT_EQ(execsql.SQLNRows, 1);
  EXPECT_EQ(execsql.execute("SELEC 1"), -1);
  EXPECT_NE(execsql.SQLErrText.find("syntax error"), std::string::npos);
}

TEST_F(DbTest, TheStatementLogRecordsTextValuesAndConnection) {
  exec("CREATE TABLE t (k char(3), v int)");
  // Clearing here drops the CREATE TABLE, so the three entries below are the insert, the select
  // and the commit.
  db::statement_log().clear();
  exec("INSERT INTO qdb.t VALUES (?, ?)", {"a", 1});
  sqlca.select_into("SELECT count(*) FROM t WHERE k = ?", {"a"});
  sqlca.commit();
  auto log = db::statement_log().entries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].connection, "execsql");
  EXPECT_EQ(log[0].text, "INSERT INTO qdb.t VALUES (?, ?)");
  // The engine's own form, without the owner prefix.
  EXPECT_EQ(log[0].executed,
            on_server() ? "INSERT INTO t VALUES ($1, $2)" : "INSERT INTO t VALUES (?, ?)");
  EXPECT_EQ(log[0].params, (db::Params{"a", 1}));
  EXPECT_EQ(log[1].connection, "sqlca");
  EXPECT_EQ(log[2].text, "COMMIT");
  // The count finds texts that contain the pattern, whatever their case, and so matches the longer
  // SELECT with its WHERE clause.
  EXPECT_EQ(db::statement_log().count("select count(*) from t"), 1u);
  // An empty pattern matches every text, which leaves the connection as the only filter.
  EXPECT_EQ(db::statement_log().count("", "execsql"), 1u);
}

// Switched off, as the program runs, nothing is logged and the statements work as ever;
// switched on, as in tests, every statement is kept, however many.
TEST_F(DbTest, TheStatementLogSwitchedOffKeepsNothingAndOnKeepsEverything) {
  exec("CREATE TABLE t (k int)");
  auto& log = db::statement_log();
  log.clear();
  log.set_enabled(false);
  exec("INSERT INTO t VALUES (?)", {1});
  EXPECT_EQ(count(sqlca, "t"), 1);
  EXPECT_TRUE(log.entries().empty());
  // The log is shared by the whole program, so it has to be switched on again for the tests that
  // follow.
  log.set_enabled(true);
  for (int i = 0; i < 120000; ++i) execsql.select_into("SELECT ?", {i});
  EXPECT_EQ(log.entries().size(), 120000u);
  // The first entry still holds 0, so the oldest entries were not dropped to make room.
  EXPECT_EQ(log.entries().front().params, (db::Params{0}));
  log.clear();
}

TEST_F(DbTest, DescribeGivesDeclaredTypesWithoutRunning) {
  exec("CREATE TABLE t (sss char(10), ddd datetime, nnn decimal(8,2))");
  std::vector<db::Column> cols;
  // The placeholder has no value and the table has no rows, so names, kinds and scale can come
  // only from the declarations.
  ASSERT_EQ(sqlca.describe("SELECT sss, ddd, nnn FROM t WHERE sss = ?", cols), 0);
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].name, "sss");
  EXPECT_EQ(cols[0].declared, "char(10)");
  EXPECT_EQ(cols[1].kind, base::Kind::DateTime);
  EXPECT_EQ(cols[2].kind, base::Kind::Decimal);
  EXPECT_EQ(cols[2].scale, 2);
}

TEST_F(DbTest, OnlyASelectThatWritesNothingPassesTheReadCheck) {
  exec("CREATE TABLE t (k char(3), v int)");
  exec("INSERT INTO t VALUES ('a', 1)");
  // The first word alone cannot decide: a WITH may lead to a DELETE, and a harmless select may be
  // followed by a second statement. An INSERT with RETURNING gives rows but still writes.
  struct Case {
    const char* sql;
    bool reads;
  } cases[] = {
      {"select k, v from t", true},
      {"  /* c */ select k from t", true},
      {"-- c\nWITH w AS (SELECT k FROM t) SELECT k FROM w", true},
      {"VALUES (1, 2)", true},
      {"INSERT INTO t VALUES ('b', 2) RETURNING k, v", false},
      {"WITH w AS (SELECT 1) DELETE FROM t RETURNING k", false},
      {"UPDATE t SET v = 3", false},
      {"select k from t; delete from t", false},
      {"PRAGMA table_info(t)", false},
      {"ATTACH 'other.db' AS o", false},
      {"EXPLAIN SELECT k FROM t", false},
      {"selec k from t", false},
  };
  // the second pass finds each text prepared already: the same answer and words
  std::vector<std::string> first;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      EXPECT_EQ(sqlca.check_read_only(c.sql), c.reads ? 0 : -1) << c.sql;
      // The error text is empty exactly when the check passes, so words from a previous refusal
      // must not linger.
      EXPECT_EQ(sqlca.SQLErrText.empty(), c.reads) << c.sql;
      if (pass == 0)
        first.push_back(sqlca.SQLErrText);
      else
        EXPECT_EQ(sqlca.SQLErrText, first[i]) << c.sql;
    }
  }
  // The row count and the value 1 show that none of the refused INSERT, DELETE and UPDATE texts
  // was run.
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(execsql, "t"), 1);
  int32_t v = 0;
  ASSERT_EQ(execsql.select_into("SELECT v FROM t", {}, v), 0);
  EXPECT_EQ(v, 1);
}

// A read in place of text from elsewhere refuses what the read check refuses, in the same words,
// with nothing run or logged; what it lets through runs, faults included, as any query does.
TEST_F(DbTest, AReadInPlaceRefusesWhatTheReadCheckRefuses) {
  exec("CREATE TABLE t (k char(3), v int)");
  exec("INSERT INTO t VALUES ('a', 1)");
  const struct {
    const char* sql;
    bool reads;
  } cases[] = {
      {"select k, v from t", true},
      {"INSERT INTO t VALUES ('b', 2) RETURNING k, v", false},
      {"select k from t; delete from t", false},
      {"selec k from t", false},
  };
  auto& log = db::statement_log();
  // the first pass reads each text before it is prepared, the second finds it prepared
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : cases) {
      // The log is cleared for each case so that its size tells whether this one text was run.
      log.clear();
      int rows = 0;
      // The callback counts rows and returns true for each, so reading goes on to the end; the
      // table holds one.
      const int rc = sqlca.read_in_place(c.sql, {}, [&](db::RowReader&) { return ++rows > 0; });
      EXPECT_EQ(rc, c.reads ? 0 : -1) << c.sql;
      EXPECT_EQ(rows, c.reads ? 1 : 0) << c.sql;
      EXPECT_EQ(log.entries().size(), c.reads ? 1u : 0u) << c.sql;
      // The words are copied because the next call overwrites SQLErrText.
      const std::string words = sqlca.SQLErrText;
      EXPECT_EQ(sqlca.check_read_only(c.sql), rc) << c.sql;
      EXPECT_EQ(sqlca.SQLErrText, words) << c.sql;
    }
  }
  // The fault is added after the loop, so it strikes only the read below, which passes the read
  // check and is then failed.
  db::faults().fail_matching("from t", -1, "injected");
  log.clear();
  EXPECT_EQ(sqlca.read_in_place("select k, v from t", {}, [](db::RowReader&) { return true; }), -1);
  EXPECT_EQ(sqlca.SQLErrText, "injected");
  ASSERT_EQ(log.entries().size(), 1u);
  // An injected failure is logged, but with no executed text, because nothing reached the engine.
  EXPECT_EQ(log.entries()[0].executed, "");
  EXPECT_EQ(log.entries()[0].sqlcode, -1);
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(execsql, "t"), 1);
}
