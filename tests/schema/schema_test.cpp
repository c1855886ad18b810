// The schema creates every table, keys refuse duplicates and nulls, and widths refuse
// over-long text in the unit of the table: bytes of the double-byte encoding for the
// classification levels, characters elsewhere. A refusal names the column.
#include "schema/schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "schema/sqlite_connection.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using db::schema::SqliteConnection;

// Each test gets an empty database of its own, made by make_database, and works on it through a
// direct SQLite connection, so a refusal seen here comes from the schema's own constraints. Some
// tests read SQLite's catalogue for tables and column types, others insert rows that must be
// stored or refused. The last two turn to make_database itself and what it leaves on disk when it
// refuses. The folder, its path and the file are initialised in that order, each from the one
// before.
class SchemaTest : public ::testing::Test {
 protected:
  TempFolder tmp;
  fs::path dir = tmp.path();
  fs::path file = db::schema::make_database(dir);
};

// The count is in copies of the string, not in bytes: ten copies of a Chinese character are ten
// characters, though 30 bytes in UTF-8. A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(SchemaTest, CreatesEveryTableTheSystemUses) {
  SqliteConnection c(file, false);
  const char* tables[] = {
      // classification levels, documents and their parts
      "gw_bmwjlb", "gw_bmfl2", "gw_bmfl3", "gw_bmfl4", "gw_bmfl5", "gw_wjsx", "gw_wjnr", "gw_czwjb",
      "gw_wjsd",
      // keywords
      "gw_bmgjclx", "gw_bmgjcbm", "gw_zhbmb", "gw_bmgjcnr", "gw_gjc_zjgx2", "gw_gjc_zjgx",
      // code tables and classification attributes
      "gw_bmwjlx", "gw_wbwjmb", "gw_bmwjmj", "gw_gdgjc", "gw_gdcstj", "gw_wjflkdyfw_bm",
      "gw_wjflkdyfw_ry", "gw_wjkdyfw_bm", "gw_wjkdyfw_ry",
      // mail and routing
      "gw_wjzt", "gw_gdwj_cdqk", "gw_wjcsdx", "gw_wjhfxx", "gw_mailbox_nb", "gw_rygx",
      // custom queries
      "gw_dzcx_sz", "gw_dzcx_xssz", "gw_dzcx_tjsz", "gw_dzcx_kdyfw_bm", "gw_dzcx_kdyfw_ry",
      "gw_dzcx_select", "gw_dzcx_where", "gw_dzcx_zjgx",
      // the suite's
      "xt_user", "xt_bmzwjsx", "xt_xtcssz", "gw_zhjg", "gw_nbyjlssq", "xt_bm", "xt_zxt", "xt_mkm",
      "xt_yhqx", "xt_djhcs"};
  // The name is bound as a parameter and compared exactly. Streaming it after the check tells
  // which table is absent.
  for (const char* t : tables)
    EXPECT_EQ(c.text("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {t}),
              "1")
        << t;
}

TEST_F(SchemaTest, ColumnsCarryTheirDeclaredTypes) {
  SqliteConnection c(file, false);
  struct Case {
    const char* table;
    const char* column;
    const char* type;
  } cases[] = {
      {"gw_wjsx", "xlh", "CHAR(10)"},
      {"gw_wjsx", "cjrq", "DATETIME"},
      {"gw_wjsx", "sftlg", "INT"},
      {"gw_wjnr", "wjnr", "BLOB"},
      {"gw_bmgjcnr", "gjcnr_money", "DECIMAL(18,2)"},
      {"gw_gjc_zjgx2", "nr_sz", "DECIMAL(18,3)"},
      {"gw_dzcx_zjgx", "m10", "DECIMAL(18,4)"},
      {"gw_bmfl5", "sjbm", "CHAR(12)"},
      {"gw_bmgjcbm", "bz", "TEXT"},
      {"xt_user", "mmhx", "TEXT"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(c.text("SELECT type FROM pragma_table_info(?) WHERE name = ?", {k.table, k.column}),
              k.type)
        << k.table << "." << k.column;
}

// The cases sit on both sides of each limit. For the 20-byte name, nine Chinese characters and
// "ab" make 9 * 2 + 2 = 20 and fit, while "abc" makes 21 and does not. The level-2 name holds 100
// Chinese characters, or 200 bytes.
TEST_F(SchemaTest, WidthsRefuseOverLongTextInTheTablesUnit) {
  SqliteConnection c(file, false);
  struct Case {
    const char* sql;
    std::string value;
    bool fits;
  } cases[] = {
      // gw_bmwjlb.wjlxmc: 20 bytes, so ten Chinese characters or twenty Latin letters.
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES ('001', ?)", repeat("档", 10), true},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES ('001', ?)", repeat("档", 11), false},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES ('001', ?)", repeat("a", 20), true},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES ('001', ?)", repeat("档", 9) + "ab", true},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES ('001', ?)", repeat("档", 9) + "abc", false},
      {"INSERT INTO gw_bmfl2 (sjbm, bm, bmnr) VALUES ('001', '001', ?)", repeat("类", 100), true},
      {"INSERT INTO gw_bmfl2 (sjbm, bm, bmnr) VALUES ('001', '001', ?)", repeat("类", 101), false},
      // gw_wjsx.wjm: 50 characters, whatever their kind.
      {"INSERT INTO gw_wjsx (xlh, wjm) VALUES ('0000000001', ?)", repeat("文", 50), true},
      {"INSERT INTO gw_wjsx (xlh, wjm) VALUES ('0000000001', ?)", repeat("文", 51), false},
      {"INSERT INTO gw_wjsx (xlh, wjm) VALUES ('0000000001', ?)", repeat("x", 51), false},
      // Keys count too: a serial number of eleven characters is refused.
      {"INSERT INTO gw_wjsx (xlh) VALUES (?)", "00000000001", false},
      // The custom-query tables count characters.
      {"INSERT INTO gw_dzcx_sz (bh, bzr) VALUES (1, ?)", repeat("张", 8), true},
      {"INSERT INTO gw_dzcx_sz (bh, bzr) VALUES (1, ?)", repeat("张", 9), false},
  };
  for (const auto& k : cases) {
    // Several cases insert the same key. Without undoing each one, the next would be refused as a
    // duplicate, and a width case would pass or fail for the wrong reason.
    c.exec("SAVEPOINT t");
    if (k.fits) {
      EXPECT_NO_THROW(c.run(k.sql, {k.value})) << k.sql << " " << k.value;
    } else {
      EXPECT_THROW(c.run(k.sql, {k.value}), std::runtime_error) << k.sql << " " << k.value;
    }
    // ROLLBACK TO undoes the insert but leaves the savepoint open, so RELEASE must follow to close
    // it.
    c.exec("ROLLBACK TO t; RELEASE t");
  }
}

TEST_F(SchemaTest, AWidthRefusalNamesTheColumn) {
  SqliteConnection c(file, false);
  try {
    c.run("INSERT INTO gw_wjsx (xlh, zynr) VALUES ('1', ?)", {repeat("长", 251)});
    // Reached only if the insert did not throw. Without it, a missing constraint would let the
    // test pass.
    FAIL() << "an over-long zynr was stored";
  } catch (const std::runtime_error& e) {
    // SQLite puts the name of a failed CHECK constraint into its message, so the constraint has to
    // carry the column's name.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("CHECK constraint failed: zynr"));
  }
}

TEST_F(SchemaTest, TextIsStoredAsGivenAndDecimalsKeepTheirValue) {
  SqliteConnection c(file, false);
  // The amount is handed over as text, and the column's affinity turns it into a number on
  // storing.
  c.run("INSERT INTO gw_bmgjcnr (xlh, gjcbm, gjcnr_str, gjcnr_money) VALUES (?, ?, ?, ?)",
        {"0000000001", "00001", " 带空格 ", "125000.50"});
  // Leading and trailing blanks must survive, so nothing on the way may trim the text.
  EXPECT_EQ(c.text("SELECT gjcnr_str FROM gw_bmgjcnr"), " 带空格 ");
  // Numeric affinity: compared as a number, not as text ("9" would sort after "125000.5").
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_bmgjcnr WHERE gjcnr_money > 9"), "1");
  // 125000.50 times 100 is computed in floating point, which is why the text ends in ".0".
  EXPECT_EQ(c.text("SELECT gjcnr_money * 100 FROM gw_bmgjcnr"), "12500050.0");
}

TEST_F(SchemaTest, KeysAreUniqueAndNotNull) {
  SqliteConnection c(file, false);
  c.run("INSERT INTO gw_bmfl2 (sjbm, bm, bmnr) VALUES ('001', '001', 'a')", {});
  // Only bmnr differs from the row above, so it is the pair of sjbm and bm that is refused.
  EXPECT_THROW(c.run("INSERT INTO gw_bmfl2 (sjbm, bm, bmnr) VALUES ('001', '001', 'b')", {}),
               std::runtime_error);
  // SQLite lets NULL into most primary keys unless the column is also declared NOT NULL, so this
  // has to be checked apart from uniqueness.
  EXPECT_THROW(c.run("INSERT INTO gw_dzcx_sz (bh, cxmc) VALUES (NULL, 'x')", {}),
               std::runtime_error);
  EXPECT_THROW(c.run("INSERT INTO gw_wjsx (xlh) VALUES (NULL)", {}), std::runtime_error);
  // A keyword bound at two levels gives two scratch rows with one key.
  c.run("INSERT INTO gw_gjc_zjgx2 (ygbh, gjcbm) VALUES ('000001', '00001')", {});
  // This table must have no unique key over ygbh and gjcbm, or the second level's row would be
  // lost.
  EXPECT_NO_THROW(c.run("INSERT INTO gw_gjc_zjgx2 (ygbh, gjcbm) VALUES ('000001', '00001')", {}));
}

TEST_F(SchemaTest, AnEditLockIsTakenOnceAndGoesWithItsDocument) {
  SqliteConnection c(file, false);
  c.run("INSERT INTO gw_wjsx (xlh) VALUES ('0000000001')", {});
  c.run("INSERT INTO gw_wjsd (xlh) VALUES ('0000000001')", {});
  // The second insert fails on the key, so whoever inserts the row first holds the lock.
  EXPECT_THROW(c.run("INSERT INTO gw_wjsd (xlh) VALUES ('0000000001')", {}), std::runtime_error);
  // Only the document is deleted here. The schema itself has to remove the lock row, or a lock
  // would outlive its document.
  c.run("DELETE FROM gw_wjsx WHERE xlh = '0000000001'", {});
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_wjsd"), "0");
}

TEST_F(SchemaTest, MakingADatabaseNeverReplacesAFile) {
  // The fixture has already made a database in this folder, so the second call meets an existing
  // file.
  EXPECT_THROW(db::schema::make_database(dir), std::runtime_error);
  EXPECT_TRUE(fs::exists(file));
  // Nothing of the refused attempt is left behind.
  int files = 0;
  // Counts whatever is in the folder besides the database, such as a half-written temporary file.
  for (const auto& e : fs::directory_iterator(dir))
    files += e.path().filename() == "xtgl.db" ? 0 : 1;
  EXPECT_EQ(files, 0);
}

// An empty password would let anyone log in as that demo user.
TEST_F(SchemaTest, DemoDataNeedsBothPasswords) {
  // One password empty, then the other, then both.
  const db::schema::DemoPasswords missing[] = {{"", "u"}, {"a", ""}, {}};
  for (const auto& p : missing) {
    // Uses a subfolder because the fixture's folder already holds a database. There the call would
    // throw for that reason and prove nothing about passwords.
    EXPECT_THROW(db::schema::make_database(dir / "demo", db::schema::Content::Demo, p),
                 std::runtime_error)
        << "admin '" << p.admin << "', user '" << p.user << "'";
    // The refusal must leave no database file behind, which would also block a later attempt with
    // proper passwords.
    EXPECT_FALSE(fs::exists(dir / "demo" / "xtgl.db"));
  }
}

}  // namespace
