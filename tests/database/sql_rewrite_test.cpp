// The dialect rewrites, as texts.
#include "database/sql_rewrite.h"

#include <gtest/gtest.h>

// The owner prefix goes in either case, but not inside a literal. SET targets lose their table
// qualifier, and the updated table is taken out of the FROM list, since leaving it there would
// join it to itself: "from t, o" becomes "from o".
TEST(SqlRewrite, DialectFormsBecomeTheEnginesForms) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"insert into qdb.gw_wjnr (xlh) values (?)", "insert into gw_wjnr (xlh) values (?)"},
      {"select 'qdb.x' from QDB.t", "select 'qdb.x' from t"},
      {"delete gw_gjc_zjgx2 from gw_gjc_zjgx2 where ygbh =?",
       "delete from gw_gjc_zjgx2 where ygbh =?"},
      {"update t set t.a = o.a, t.b = o.b from o, t where o.k = t.k",
       "update t set a = o.a, b = o.b from o where o.k = t.k"},
      {"update t set t.a = o.a from t, o where o.k = t.k",
       "update t set a = o.a from o where o.k = t.k"},
  };
  for (auto& c : cases) EXPECT_EQ(db::rewrite_sql(c.in).text, c.out) << c.in;
  // The table is reported without its owner prefix, and the keyword's case does not matter.
  EXPECT_EQ(db::rewrite_sql("update qdb.t set a = ?").table, "t");
  EXPECT_EQ(db::rewrite_sql("INSERT INTO gw_wjsx VALUES (?)").table, "gw_wjsx");
}

// Which column a placeholder's value goes to, so a refused value can be named by its column.
TEST(SqlRewrite, PlaceholdersKnowTheColumnTheyFill) {
  using V = std::vector<std::string>;
  // There is one entry for each question mark, in order. An empty entry means the value does not
  // go into a column as it is: it sits in a function call, an expression or a WHERE clause, or the
  // INSERT lists no columns. Each further VALUES row starts again at the first column, so (?,
  // upper(?)), (?, ?) gives a, empty, a, b. A named placeholder such as :x adds no entry.
  struct Case {
    const char* in;
    V columns;
  } cases[] = {
      {"INSERT INTO t (a, \"b\", c) VALUES (?, ?, ?)", {"a", "b", "c"}},
      {"insert into qdb.t (a, b) values (?, upper(?)), (?, ?)", {"a", "", "a", "b"}},
      {"INSERT INTO t VALUES (?)", {""}},
      {"INSERT INTO t (a) SELECT ? FROM u WHERE k = ?", {"", ""}},
      {"UPDATE t SET t.a = ?, b = b || ?, c = ? WHERE k = ? AND c = ?", {"a", "", "c", "", ""}},
      {"update t set a = ? from o where o.k = ?", {"a", ""}},
      {"DELETE FROM t WHERE a = ?", {""}},
      {"SELECT ? FROM t WHERE a = '?' AND b = ?", {"", ""}},
      {"UPDATE t SET a = :x WHERE k = :x", {}},
  };
  for (auto& c : cases) EXPECT_EQ(db::rewrite_sql(c.in).param_columns, c.columns) << c.in;
}

// The rowid is added as the last sort key, so an ORDER BY already in the text decides first and
// insertion order only settles ties. The key uses the table's alias where there is one and must
// stand before LIMIT, or the limit would pick rows before they are ordered. With several tables
// the keys follow the order in which the tables are named.
TEST(SqlRewrite, SelectsGetTheInsertionOrderOfTheirTables) {
  struct Case {
    const char* in;
    // Aggregates, groups and unions stay as they are because their result rows no longer stand for
    // single table rows; a derived table and a select without a table get no key either.
    const char* ordered;  // "" = left as it is
  } cases[] = {
      {"select a from t", "select a from t ORDER BY t.rowid"},
      {"select a from t x where a = ?;", "select a from t x where a = ? ORDER BY x.rowid;"},
      {"select a from t order by b desc limit 3",
       "select a from t order by b desc , t.rowid limit 3"},
      {"select t.a, u.b from t, u where t.k = u.k",
       "select t.a, u.b from t, u where t.k = u.k ORDER BY t.rowid, u.rowid"},
      {"select a from t left join u on t.k = u.k and u.c = (select 1) where 1",
       "select a from t left join u on t.k = u.k and u.c = (select 1) where 1 ORDER BY t.rowid, "
       "u.rowid"},
      {"select a from t limit 3", "select a from t  ORDER BY t.rowid limit 3"},
      {"select count(*) from t", ""},
      {"select a, count(*) from t group by a", ""},
      {"select a from t union select a from u", ""},
      {"select a from (select a from t)", ""},
      {"select 1", ""},
  };
  for (auto& c : cases) EXPECT_EQ(db::rewrite_sql(c.in).ordered, c.ordered) << c.in;
}

TEST(SqlRewrite, TheServerTargetNumbersPlaceholdersAndKeepsSqlitesOrders) {
  // A named placeholder keeps one number however often it appears, so :x, :y, :x become $1, $2,
  // $1, while each question mark takes the next number. Question marks inside literals and
  // comments are left alone.
  struct Case {
    const char* in;
    // SQLite sorts NULL as the smallest value and the server as the largest, so each sort key
    // without a NULLS clause gets one: FIRST when ascending, LAST when descending. GLOB becomes a
    // regular expression anchored at both ends, where * turns into .* and ? into a dot, and a
    // literal dot is escaped.
    const char* text;
    // The server refuses to sort a DISTINCT select by a column it does not select, so grouping by
    // position takes its place and min() of the row number finds each group's first row. Those
    // positions are counted from the select list, and a * gives no count in the text, so DISTINCT
    // * has no ordered form.
    const char* ordered;  // "" = none
  } cases[] = {
      {"select a from t where b = ? and c = ?", "select a from t where b = $1 and c = $2",
       "select a from t where b = $1 and c = $2 ORDER BY t.xtgl_rowid"},
      {"select a from t where b = :x or c = :y or d = :x and e = '?'",
       "select a from t where b = $1 or c = $2 or d = $1 and e = '?'",
       "select a from t where b = $1 or c = $2 or d = $1 and e = '?' ORDER BY t.xtgl_rowid"},
      {"select a from t order by b, c desc, d nulls last limit 2",
       "select a from t order by b NULLS FIRST, c desc NULLS LAST, d nulls last limit 2",
       "select a from t order by b NULLS FIRST, c desc NULLS LAST, d nulls last , t.xtgl_rowid "
       "limit 2"},
      {"select max(c) from (select c from t order by f(c, 1)) as x",
       "select max(c) AS \"max(c)\" from (select c from t order by f(c, 1) NULLS FIRST) as x", ""},
      {"select rowid from t where c GLOB '[0-9]*?.x'",
       "select xtgl_rowid AS \"rowid\" from t where c ~ '^[0-9].*.\\.x$'",
       "select xtgl_rowid AS \"rowid\" from t where c ~ '^[0-9].*.\\.x$' ORDER BY t.xtgl_rowid"},
      // DISTINCT orders only by what it selects: groups of the selected columns, ordered by
      // their first rows.
      {"select distinct u.x from u", "select distinct u.x from u",
       "select u.x from u GROUP BY 1 ORDER BY min(u.xtgl_rowid)"},
      {"select distinct a, f(b, c) from t, u where t.k = u.k order by a limit 2",
       "select distinct a, f(b, c) AS \"f(b, c)\" from t, u where t.k = u.k order by a NULLS "
       "FIRST limit 2",
       "select a, f(b, c) AS \"f(b, c)\" from t, u where t.k = u.k  GROUP BY 1, 2 order by a NULLS "
       "FIRST , min(t.xtgl_rowid), min(u.xtgl_rowid) limit 2"},
      {"select distinct a from t limit 1", "select distinct a from t limit 1",
       "select a from t  GROUP BY 1 ORDER BY min(t.xtgl_rowid) limit 1"},
      {"select distinct * from t", "select distinct * from t", ""},
      {"select distinct t.* from t", "select distinct t.* from t", ""},
      {"insert into t (b) values (CAST('it''s' AS BLOB))",
       "insert into t (b) values (convert_to('it''s' , 'UTF8'))", ""},
      // Comments as the server reads them: nested, and a line comment ended by a carriage
      // return.
      {"select a from t /* x /* y */ ? */ where b = ?",
       "select a from t /* x /* y */ ? */ where b = $1",
       "select a from t /* x /* y */ ? */ where b = $1 ORDER BY t.xtgl_rowid"},
      {"select a from t -- x\r where b = ?", "select a from t -- x\r where b = $1",
       "select a from t -- x\r where b = $1 ORDER BY t.xtgl_rowid"},
      // Brackets are a subscript there, not a quoted name.
      {"select a from t where b[?] = ?", "select a from t where b[$1] = $2",
       "select a from t where b[$1] = $2 ORDER BY t.xtgl_rowid"},
  };
  for (auto& c : cases) {
    // The server has to be asked for by name; without the second argument the call rewrites for
    // SQLite.
    const auto rw = db::rewrite_sql(c.in, db::Dialect::server);
    EXPECT_EQ(rw.text, c.text) << c.in;
    EXPECT_EQ(rw.ordered, c.ordered) << c.in;
  }
}

// A result column is named on the server as SQLite names it: by its alias, by the column it
// reads, or else by the expression's text as written.
TEST(SqlRewrite, TheServerTargetNamesResultColumnsAsSqliteDoes) {
  // An alias is added only where the server would choose another name, so plain columns, (c) and
  // expressions that already have an alias stay bare. The name is the text as first written,
  // before aliases are added inside a subquery, and a double quote in it is doubled. The server
  // keeps at most 63 bytes of a name: the long coalesce text is cut after 62, because the next
  // character takes three bytes and would be split.
  struct Case {
    const char* in;
    const char* text;
  } cases[] = {
      {"select a, t.b, (c), count( * ), a+1 x, a as y, 'lit', ?, NULL, t.* from t",
       "select a, t.b, (c), count( * ) AS \"count( * )\", a+1 x, a as y, 'lit' AS \"'lit'\", "
       "$1 AS \"?\", NULL AS \"NULL\", t.* from t"},
      {"select case when a then 1 end, a is null, (select max(b) from u) from t",
       "select case when a then 1 end AS \"case when a then 1 end\", a is null AS \"a is null\", "
       "(select max(b) AS \"max(b)\" from u) AS \"(select max(b) from u)\" from t"},
      {"select distinct upper(a) from t union select b || 'x\"' from u",
       "select distinct upper(a) AS \"upper(a)\" from t union select b || 'x\"' AS "
       "\"b || 'x\"\"'\" from u"},
      {"select coalesce(aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, ccccccccc名称) from t",
       "select coalesce(aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, ccccccccc名称) AS "
       "\"coalesce(aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, ccccccccc\" from t"},
      {"insert into t (a) select max(a) + 1 from t",
       "insert into t (a) select max(a) + 1 AS "
       "\"max(a) + 1\" from t"},
      // A function's body is a literal: nothing in it changes.
      {"create function f(t text) returns int language sql as $$ select count(*) from u where "
       "a = t order by b $$",
       "create function f(t text) returns int language sql as $$ select count(*) from u where "
       "a = t order by b $$"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(db::rewrite_sql(c.in, db::Dialect::server).text, c.text) << c.in;
    EXPECT_EQ(db::rewrite_sql(c.in).text, c.in) << c.in;  // SQLite names them itself
  }
}
