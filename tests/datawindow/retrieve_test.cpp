// Retrieve: arguments, failures, the transaction binding, SetSQLSelect, and the drop-down
// children that come with a retrieve.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "datawindow/event_hooks.h"
#include "dw_fixture.h"

namespace {

class Retrieve : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    seed_codes();
    exec("INSERT INTO t_dept VALUES ('01','办公室'),('02','财务部')");
    exec(
        "INSERT INTO t_person VALUES ('000001','张三','01'),('000002','李四','09'),"
        "('000003','王五',null)");
  }
  // Group "009": 400 codes, the i-th named name(i) with sequence i and the note `note` (SQL).
  static std::string name(int i) { return "名称名称名称名称名称" + std::to_string(i); }
  void add_group_009(const std::string& note) {
    std::string rows;
    for (int i = 1; i <= 400; ++i) {
      char code[8];
      std::snprintf(code, sizeof code, "%04d", i);
      rows += std::string(rows.empty() ? "" : ",") + "('009','" + code + "','" + name(i) + "'," +
              std::to_string(i) + "," + note + ")";
    }
    exec("INSERT INTO t_code VALUES " + rows);
  }
};

TEST_F(Retrieve, ArgumentsArePositionalAndSurplusOnesIgnored) {
  dw::DataStore ds("dt_codes");
  ds.SetTransObject(db::sqlca);
  EXPECT_EQ(ds.Retrieve("001", "surplus", 3), 3);
  EXPECT_EQ(ds.GetItemString(3, "name"), "丙");
  EXPECT_TRUE(ds.GetItemString(2, "note").is_null());
  EXPECT_EQ(ds.Retrieve("002"), 1);
  EXPECT_EQ(ds.Retrieve(), 0);  // a missing argument is null and matches nothing
  EXPECT_EQ(ds.GetRow(), 0);
}

// A retrieve started from the row focus event of another on the same datastore runs with
// room of its own, and the next retrieve after both binds its own arguments.
TEST_F(Retrieve, ARetrieveInsideAnotherOnTheSameDatastoreKeepsItsOwnArguments) {
  struct Again : dw::EventHooks {
    dw::DataStore* ds = nullptr;
    int32_t inner = -2;
    bool once = true;
    void rowfocuschanged(int32_t) override {
      if (!std::exchange(once, false)) return;
      inner = ds->Retrieve("002");
    }
  } hooks;
  dw::DataStore ds("dt_codes");
  ds.SetTransObject(db::sqlca);
  hooks.ds = &ds;
  ds.set_hooks(&hooks);
  EXPECT_EQ(ds.Retrieve("001"), 3);
  EXPECT_EQ(hooks.inner, 1);
  EXPECT_EQ(ds.RowCount(), 1);  // the inner one's rows stay
  ds.set_hooks(nullptr);
  EXPECT_EQ(ds.Retrieve("001"), 3);
  EXPECT_EQ(ds.GetItemString(3, "name"), "丙");
}

// Retrieved rows share their memory; each row keeps its values whatever becomes of the
// others: changed, deleted, dropped by the next retrieve, or gone with their datastore.
TEST_F(Retrieve, EachRowKeepsItsValuesWhateverBecomesOfTheOthers) {
  add_group_009("'备注'");
  auto first = std::make_unique<dw::DataStore>("dt_codes");
  first->SetTransObject(db::sqlca);
  ASSERT_EQ(first->Retrieve("009"), 400);
  first->SetItem(1, "name", "新名称");
  ASSERT_EQ(first->DeleteRow(2), 1);
  for (int i = 0; i < 100; ++i) first->DeleteRow(299);
  first->ResetUpdate();  // the deleted rows go
  ASSERT_EQ(first->RowCount(), 299);
  EXPECT_EQ(first->GetItemString(1, "name"), "新名称");
  EXPECT_EQ(first->GetItemString(2, "name"), name(3));
  EXPECT_EQ(first->GetItemString(298, "name").str(), name(299));
  EXPECT_EQ(first->GetItemString(299, "name").str(), name(400));
  dw::DataStore second("dt_codes");
  second.SetTransObject(db::sqlca);
  ASSERT_EQ(second.Retrieve("009"), 400);
  ASSERT_EQ(first->Retrieve("009"), 400);  // every row of the first retrieve goes
  first.reset();
  EXPECT_EQ(second.GetItemString(1, "name"), name(1));
  EXPECT_EQ(second.GetItemString(400, "name"), name(400));
  EXPECT_EQ(second.GetItemNumber(400, "seq").real(), 400.0);
}

// A datastore that retrieves again and again writes its few rows where the last few lay and
// its many into blocks of their own: every retrieve, few rows or many, in any order, gives its
// own rows whole.
TEST_F(Retrieve, RetrievesOfFewRowsAndManyInTurnEachGiveTheirOwnRows) {
  add_group_009("null");
  dw::DataStore ds("dt_codes");
  ds.SetTransObject(db::sqlca);
  for (const char* group : {"001", "001", "009", "002", "001", "009", "009", "002"}) {
    SCOPED_TRACE(group);
    const std::string_view g = group;
    const int32_t want = g == "001" ? 3 : g == "002" ? 1 : 400;
    ASSERT_EQ(ds.Retrieve(group), want);
    if (g == "001") {
      EXPECT_EQ(ds.GetItemString(1, "name"), "甲");
      EXPECT_EQ(ds.GetItemString(3, "name"), "丙");
      EXPECT_EQ(ds.GetItemString(1, "note"), "n1");
      EXPECT_TRUE(ds.GetItemString(2, "note").is_null());
    } else if (g == "002") {
      EXPECT_EQ(ds.GetItemString(1, "name"), "丁");
    } else {
      EXPECT_EQ(ds.GetItemString(1, "name").str(), name(1));
      EXPECT_EQ(ds.GetItemString(400, "name").str(), name(400));
      EXPECT_EQ(ds.GetItemNumber(400, "seq").real(), 400.0);
    }
  }
}

// A large retrieve's rows lie in blocks of a huge page each, and a row larger than a block in
// one of its own; they keep their values as the small ones do.
TEST_F(Retrieve, RowsOfALargeRetrieveKeepTheirValues) {
  constexpr int kRows = 30000, kLarge = 15000;
  dw::ObjectRegistry::instance().add("dt_many", R"(
column n long
column t char(300)
select "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 30000),
        b(s, k) AS (SELECT 'x', 0 UNION ALL SELECT s || s, k + 1 FROM b WHERE k < 22)
        SELECT n, CASE WHEN n = 15000 THEN (SELECT s FROM b WHERE k = 22)
                       ELSE (SELECT s FROM b WHERE k = 7) || n END
        FROM g ORDER BY n"
)");
  auto text = [](int n) {
    return n == kLarge ? std::string(4 << 20, 'x') : std::string(128, 'x') + std::to_string(n);
  };
  auto first = std::make_unique<dw::DataStore>("dt_many");
  first->SetTransObject(db::sqlca);
  ASSERT_EQ(first->Retrieve(), kRows) << db::sqlca.SQLErrText;
  dw::DataStore second("dt_many");
  second.SetTransObject(db::sqlca);
  ASSERT_EQ(second.Retrieve(), kRows);
  first->SetItem(kRows, "t", "新");
  ASSERT_EQ(first->DeleteRow(kLarge), 1);
  EXPECT_EQ(first->GetItemString(kLarge, "t").str(), text(kLarge + 1));
  EXPECT_EQ(first->GetItemString(kRows - 1, "t"), "新");
  first.reset();
  // the room the first one's rows took is handed to the next retrieve into an empty buffer
  dw::DataStore third("dt_many");
  third.SetTransObject(db::sqlca);
  ASSERT_EQ(third.Retrieve(), kRows);
  for (const dw::DataStore* ds : {&second, &third})
    for (int n : {1, kLarge - 1, kLarge, kLarge + 1, kRows}) {
      EXPECT_EQ(ds->GetItemString(n, "t").str(), text(n)) << n;
      EXPECT_EQ(ds->GetItemNumber(n, "n").real(), n);
    }
}

// Rows of texts of every length: one that does not fit its block's free room starts the next
// block, one larger than any block has a block of its own, and every value of every row comes
// back as stored, nulls and empty texts included.
TEST_F(Retrieve, RowsOfTextsKeepTheirValuesAcrossBlocks) {
  constexpr int kRows = 600, kLarge = 300;
  auto b_of = [](int n) {
    return n % 7 == 0    ? base::Value::null(base::Kind::String)
           : n == kLarge ? base::Value(std::string(2500000, 'y'))
                         : base::Value(std::string(static_cast<size_t>(n * 37 % 1500), 'x'));
  };
  auto c_of = [](int n) { return n % 5 == 0 ? std::string() : "z" + std::to_string(n); };
  exec("CREATE TABLE t_texts (n int, a varchar(10), b text, c varchar(10))");
  std::string insert = "INSERT INTO t_texts VALUES ";
  db::Params values;
  for (int n = 1; n <= kRows; ++n) {
    insert += n == 1 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
    values.insert(values.end(), {base::Value(int32_t{n}), base::Value(std::to_string(n)), b_of(n),
                                 base::Value(c_of(n))});
  }
  exec(insert, values);
  dw::ObjectRegistry::instance().add("dt_texts", R"(
column a char(10)
column b char(300)
column c char(10)
select "SELECT a, b, c FROM t_texts ORDER BY n"
)");
  dw::DataStore ds("dt_texts");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve(), kRows) << db::sqlca.SQLErrText;
  for (int n = 1; n <= kRows; ++n) {
    EXPECT_EQ(ds.GetItemString(n, "a").str(), std::to_string(n));
    const base::Str b = ds.GetItemString(n, "b");
    const base::Value want = b_of(n);
    EXPECT_EQ(b.is_null(), want.is_null()) << n;
    if (!want.is_null()) {
      EXPECT_TRUE(b.str() == want.text()) << n << ": " << b.str().size();
    }
    const base::Str c = ds.GetItemString(n, "c");
    EXPECT_FALSE(c.is_null()) << n;
    EXPECT_EQ(c.str(), c_of(n));
  }
}

// A row is written value by value; one that outgrows the block it started in moves, and one
// of several values each larger than a block moves more than once. Each value stays whole and
// in its place, and so do the rows around it.
TEST_F(Retrieve, ARowOfSeveralLargeValuesKeepsEachInPlace) {
  dw::ObjectRegistry::instance().add("dt_wide", R"(
column a char(300)
column b char(10)
column c char(300)
column d datetime
column e char(300)
column n long
select "WITH RECURSIVE b(s, k) AS (SELECT 'x', 0 UNION ALL SELECT s || s, k + 1 FROM b WHERE k < 22),
             m(s) AS (SELECT s FROM b WHERE k = 21), l(s) AS (SELECT s FROM b WHERE k = 22)
        SELECT 'small', 'one', null, '2024-03-05 14:07:09', 'first', 1
        UNION ALL SELECT m.s, 'mid', replace(l.s, 'x', 'y'), '2025-12-31 23:59:58',
                         replace(m.s, 'x', 'z') || 'end', 2 FROM m, l
        UNION ALL SELECT 'last', 'three', '', null, 'third', 3
        ORDER BY 6"
)");
  dw::DataStore ds("dt_wide");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve(), 3) << db::sqlca.SQLErrText;
  const std::string big(2 << 20, 'x'), huge(4 << 20, 'y'), tail = std::string(2 << 20, 'z') + "end";
  struct Case {
    int32_t row;
    const char* column;
    const std::string* text;  // nullptr: null
  };
  const std::string small = "small", one = "one", first = "first", mid = "mid", last = "last",
                    three = "three", empty, third = "third";
  const Case cases[] = {
      {1, "a", &small}, {1, "b", &one},   {1, "c", nullptr}, {1, "e", &first},
      {2, "a", &big},   {2, "b", &mid},   {2, "c", &huge},   {2, "e", &tail},
      {3, "a", &last},  {3, "b", &three}, {3, "c", &empty},  {3, "e", &third},
  };
  for (const auto& c : cases) {
    const base::Str v = ds.GetItemString(c.row, c.column);
    if (!c.text) {
      EXPECT_TRUE(v.is_null()) << c.row << " " << c.column;
      continue;
    }
    EXPECT_FALSE(v.is_null()) << c.row << " " << c.column;
    EXPECT_EQ(v.str().size(), c.text->size()) << c.row << " " << c.column;
    EXPECT_TRUE(v.str() == *c.text) << c.row << " " << c.column;
  }
  EXPECT_TRUE(ds.GetItemDateTime(1, "d").datetime() == base::DateTime({2024, 3, 5}, {14, 7, 9}));
  EXPECT_TRUE(ds.GetItemDateTime(2, "d").datetime() ==
              base::DateTime({2025, 12, 31}, {23, 59, 58}));
  EXPECT_TRUE(ds.GetItem(3, "d").is_null());
  for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(ds.GetItemNumber(r, "n").real(), r);
}

// A text column's value is taken as it lies in the row read: an empty text stays empty and
// apart from a null, and a text column over a number or an expression gets the text of it.
TEST_F(Retrieve, TextColumnsKeepEmptyApartFromNullAndTakeOtherKindsAsText) {
  exec("INSERT INTO t_code VALUES ('003','0001','',1,null),('003','0002',null,22,'说明')");
  dw::ObjectRegistry::instance().add("dt_texts", R"(
argument grp string
column code char(4)
column name char(20)
column seq char(10)
column joined char(30)
column note char(10)
select 'SELECT code, name, seq, name || note, note FROM t_code WHERE grp = :grp'
)");
  dw::DataStore ds("dt_texts");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("003"), 2) << db::sqlca.SQLErrText;
  struct Case {
    int32_t row;
    const char* column;
    const char* text;  // nullptr: null
  } cases[] = {
      {1, "code", "0001"},    {1, "name", ""},        {1, "seq", "1"},
      {1, "joined", nullptr}, {1, "note", nullptr},   {2, "name", nullptr},
      {2, "seq", "22"},       {2, "joined", nullptr}, {2, "note", "说明"},
  };
  for (const auto& c : cases) {
    const base::Value v = ds.GetItem(c.row, c.column);
    EXPECT_EQ(v.kind(), base::Kind::String) << c.row << " " << c.column;
    // The view in place answers what GetItemString copies, and nothing for null.
    std::string_view view = "unset";
    const int number = std::stoi(ds.Describe(std::string(c.column) + ".id"));
    EXPECT_EQ(ds.GetItemStringView(c.row, number, view), c.text != nullptr)
        << c.row << " " << c.column;
    if (c.text) {
      EXPECT_FALSE(v.is_null()) << c.row << " " << c.column;
      EXPECT_EQ(ds.GetItemString(c.row, c.column).str(), c.text) << c.row << " " << c.column;
      EXPECT_EQ(view, c.text) << c.row << " " << c.column;
    } else {
      EXPECT_TRUE(v.is_null()) << c.row << " " << c.column;
    }
  }
  std::string_view view;
  const std::pair<int32_t, int> outside[] = {{0, 1}, {3, 1}, {1, 0}, {1, 6}};
  for (const auto& [row, column] : outside)
    EXPECT_FALSE(ds.GetItemStringView(row, column, view)) << row << " " << column;
  // Several columns of a row read at once answer what each read alone answers.
  const int columns[] = {5, 1, 0, 3, 2, 6, 4};
  for (int32_t row = 0; row <= 3; ++row) {
    std::array<std::string_view, std::size(columns)> texts;
    texts.fill("unset");
    const unsigned read = ds.GetItemStringViews(row, columns, texts);
    for (size_t i = 0; i < std::size(columns); ++i) {
      std::string_view alone = "unset";
      EXPECT_EQ((read >> i) & 1u, ds.GetItemStringView(row, columns[i], alone) ? 1u : 0u)
          << row << " " << columns[i];
      EXPECT_EQ(texts[i], alone) << row << " " << columns[i];
    }
  }
}

TEST_F(Retrieve, AFailureLeavesNoRows) {
  dw::DataStore ds("dt_codes");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("001"), 3);
  ds.DeleteRow(1);
  db::faults().fail_matching("FROM t_code", -1, "disk on fire");
  EXPECT_EQ(ds.Retrieve("001"), -1);
  EXPECT_EQ(ds.RowCount(), 0);
  EXPECT_EQ(ds.DeletedCount(), 0);
  EXPECT_EQ(db::sqlca.SQLErrText, "disk on fire");
}

TEST_F(Retrieve, UnboundOrReboundObjectsRefuseDatabaseWorkButKeepWorking) {
  dw::DataStore ds("dt_codes");
  EXPECT_EQ(ds.Retrieve("001"), -1);
  EXPECT_EQ(ds.InsertRow(0), 1);
  ds.SetItem(1, "code", "0005");
  EXPECT_EQ(ds.Find("code='0005'", 1, ds.RowCount()), 1);
  EXPECT_EQ(ds.Update(), -1);
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("001"), 3);
  // Assigning the object again drops the rows and the binding.
  ds.SetDataObject("dt_codes");
  EXPECT_EQ(ds.RowCount(), 0);
  EXPECT_EQ(ds.transaction(), nullptr);
  EXPECT_EQ(ds.Retrieve("001"), -1);
  EXPECT_EQ(ds.SetDataObject("dt_no_such_object"), -1);
  EXPECT_FALSE(ds.has_object());
}

TEST_F(Retrieve, SetSQLSelectReplacesTheSelectOrIsRefused) {
  dw::DataStore ds("dt_codes");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("001"), 3);
  // Bound values for ? and a quoted ':grp' that is no argument.
  const char* by_code =
      "SELECT grp, code, name, seq, ':grp' FROM t_code WHERE code = ? ORDER BY grp DESC";
  EXPECT_EQ(ds.SetSQLSelect(by_code, {base::Value("0001")}), 1);
  ASSERT_EQ(ds.Retrieve(), 2);
  EXPECT_EQ(ds.GetItemString(1, "grp"), "002");
  EXPECT_EQ(ds.GetItemString(1, "note"), ":grp");
  // The same text with another bound value reads with that value.
  EXPECT_EQ(ds.SetSQLSelect(by_code, {base::Value("0003")}), 1);
  ASSERT_EQ(ds.Retrieve(), 1);
  EXPECT_EQ(ds.GetItemString(1, "name"), "丙");
  // Other result columns: refused, and the next retrieve runs no SQL.
  EXPECT_EQ(ds.SetSQLSelect("SELECT grp FROM t_code"), -1);
  db::statement_log().clear();
  EXPECT_EQ(ds.Retrieve(), -1);
  EXPECT_EQ(db::statement_log().count("t_code"), 0u);
  EXPECT_EQ(ds.RowCount(), 0);
}

TEST_F(Retrieve, DropDownChildrenComeWithTheParentAndShowTheDisplayColumn) {
  dw::DataStore ds("dt_people");
  ds.SetTransObject(db::execsql);
  ASSERT_EQ(ds.Retrieve(), 3);
  dw::DataStore* child = nullptr;
  ASSERT_EQ(ds.GetChild("dept", child), 1);
  EXPECT_EQ(child->RowCount(), 2);
  EXPECT_EQ(child->transaction(), &db::execsql);  // the parent's transaction
  EXPECT_EQ(ds.display_text(1, "dept"), "办公室");
  EXPECT_EQ(ds.display_text(2, "dept"), "09");  // a code the list lacks shows as itself
  EXPECT_EQ(ds.display_text(3, "dept"), "");
  dw::DataStore* none = nullptr;
  EXPECT_EQ(ds.GetChild("hzm", none), -1);
  EXPECT_EQ(none, nullptr);

  // A child that holds rows is not retrieved again.
  child->Reset();
  child->InsertRow(0);
  child->SetItem(1, "dcode", "09");
  child->SetItem(1, "dname", "临时");
  ds.Retrieve();
  EXPECT_EQ(child->RowCount(), 1);
  EXPECT_EQ(ds.display_text(2, "dept"), "临时");
}

}  // namespace

// Each column type's value, typed in as text, written and read back by another object: it
// comes back as the same value of the same kind, a null stays null, and a date, datetime or
// time bound as an argument finds its row.
TEST_F(Retrieve, ValuesOfEveryTypeComeBackAsWritten) {
  exec(
      "CREATE TABLE t_kinds (k int NOT NULL PRIMARY KEY, s smallint, dec decimal(12,2), "
      "num number, d date, dt datetime, tm time, c char(10))");
  dw::ObjectRegistry::instance().add("dt_kinds", R"(
column k long dbname=t_kinds.k key update
column s smallint dbname=t_kinds.s update
column dec decimal(2) dbname=t_kinds.dec update
column num number dbname=t_kinds.num update
column d date dbname=t_kinds.d update
column dt datetime dbname=t_kinds.dt update
column tm time dbname=t_kinds.tm update
column c char(10) dbname=t_kinds.c update
select 'SELECT k, s, dec, num, d, dt, tm, c FROM t_kinds'
update table=t_kinds
)");
  struct Case {
    const char* column;
    const char* typed;
    base::Kind kind;
  } cases[] = {
      {"s", "-12", base::Kind::Integer},
      {"dec", "-1234.5", base::Kind::Decimal},
      {"num", "0.1", base::Kind::Double},
      {"d", "2004-02-29", base::Kind::Date},
      {"dt", "2004-02-29 23:59:58", base::Kind::DateTime},
      {"tm", "08:30:05", base::Kind::Time},
      {"c", "it's 名称", base::Kind::String},
  };
  dw::DataStore written("dt_kinds");
  written.SetTransObject(db::sqlca);
  for (int32_t key : {1, 2}) {
    const int32_t r = written.InsertRow(0);
    written.SetItem(r, "k", key);
    if (key == 2) continue;  // the other columns stay null
    for (const auto& c : cases) ASSERT_EQ(written.SetItem(r, c.column, c.typed), 1) << c.column;
  }
  ASSERT_EQ(written.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());

  dw::DataStore read("dt_kinds");
  read.SetTransObject(db::sqlca);
  ASSERT_EQ(read.Retrieve(), 2);
  for (const auto& c : cases) {
    EXPECT_EQ(read.GetItem(1, c.column), written.GetItem(1, c.column)) << c.column;
    EXPECT_EQ(read.GetItem(1, c.column).kind(), c.kind) << c.column;
    EXPECT_TRUE(read.GetItem(2, c.column).is_null()) << c.column;
  }

  ASSERT_EQ(read.SetSQLSelect(
                "SELECT k, s, dec, num, d, dt, tm, c FROM t_kinds "
                "WHERE d = ? AND dt = ? AND tm = ?",
                {written.GetItem(1, "d"), written.GetItem(1, "dt"), written.GetItem(1, "tm")}),
            1);
  ASSERT_EQ(read.Retrieve(), 1) << db::sqlca.SQLErrText;
  EXPECT_EQ(read.GetItemNumber(1, "k").real(), 1.0);
}
