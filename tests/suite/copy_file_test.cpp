// copy_file as the archiving sheet calls it: a person picks an archived document in the code
// chooser and gets a committed copy under a new serial, or "error".
#include "suite/copy_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/convert.h"
#include "database/fault_injector.h"
#include "runtime/message.h"
#include "suite/w_choose_bm.h"
#include "tests/suite/runtime_workspace.h"

namespace {

// Runs suite::copy_file against a seeded database with a scripted chooser, then compares the
// copy's rows with the source's. SetUp stores one archived document with rows in eight tables. A
// test registers its answer to the chooser first, since the window opens inside copy_file, and
// rows_of reads the tables back over a connection other than sqlca, so that only committed work
// counts. An injected failure or a vanished document must leave neither a copy nor a pending
// transaction.
constexpr const char* kSource = "0000000090";

class CopyFile : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    log_in_as("admin", "manager");
    exec(
        "insert into gw_wjsx (xlh, wjm, cjrq, uname, wjlb, gdr, gdrq, mj, zynr) values (?, "
        "'年度总结', '2003-05-01 08:00:00', '000002', '001001', '000001', "
        "'2003-05-02 08:00:00', '1', '摘要')",
        {base::Value(kSource)});
    // The two parts cover both shapes of a row: '01' has a path in bz and binary contents, '02'
    // has null in both.
    exec(
        "insert into gw_wjnr (xlh, fjh, fjmc, cjr, glcx, bz, wjnr) values (?, '01', '正文', "
        "'000002', '001', '/tmp/lswj0001', ?), (?, '02', '附表', '000002', '002', null, null)",
        {base::Value(kSource), base::Value(content), base::Value(kSource)});
    exec("insert into gw_czwjb (xlh, czwjxlh) values (?, '0000000001')", {base::Value(kSource)});
    exec("insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values (?, '00001', '甲')",
         {base::Value(kSource)});
    exec("insert into gw_wjkdyfw_bm (xlh, bmbm) values (?, '0002')", {base::Value(kSource)});
    exec("insert into gw_wjkdyfw_ry (xlh, ygbh) values (?, '000003')", {base::Value(kSource)});
    exec("insert into gw_wjsd (xlh) values (?)", {base::Value(kSource)});  // held by someone
    exec("insert into gw_wjzt (xlh, cdxh, rybm) values (?, 1, '000001')", {base::Value(kSource)});
  }

  // A person picks the source document in the chooser (or leaves it as `leave` says).
  void pick(bool cancel = false, bool close_box = false) {
    // The handler runs later, inside copy_file, when pick has returned, so the two flags are
    // captured by value; references would dangle.
    display.on_open("w_choose_bm", [=](rt::Window& w) {
      auto& c = dynamic_cast<suite::w_choose_bm&>(w);
      if (cancel) return w.click("cb_2");
      if (close_box) return w.close_box();
      const int32_t row = c.dw_1.find_eq({{"xlh", base::Value(kSource)}}, 1, c.dw_1.RowCount());
      ASSERT_GT(row, 0);
      EXPECT_EQ(c.dw_1.Describe("wjm_t.text"), "文件标题");
      c.dw_1.double_click(row);
    });
  }

  // The rows of every copied table under `xlh`, as one text per table: columns joined by ':',
  // rows by ',', a null as "-" and a blob in hex. Joined here rather than by an aggregate that
  // only one engine has.
  std::vector<std::string> rows_of(const std::string& xlh) {
    db::Transaction t("fixture", db::Commit::Auto);
    database_->point_at(t);
    EXPECT_EQ(t.connect(), 0) << t.SQLErrText;
    std::vector<std::string> out;
    // A statement's place here is its index in the result, which the tests rely on: 0 is gw_wjsx,
    // 1 gw_wjnr, 2 to 5 the other parts, 6 and 7 the counts. The order by clauses make the joined
    // text repeatable.
    for (const char* sql :
         {"select wjm, cjrq, uname, wjlb, gdr, mj, zynr from gw_wjsx where xlh = ?",
          "select fjh, fjmc, bz, wjnr from gw_wjnr where xlh = ? order by fjh",
          "select czwjxlh from gw_czwjb where xlh = ? order by czwjxlh",
          "select gjcbm, gjcnr_str from gw_bmgjcnr where xlh = ? order by gjcbm",
          "select bmbm from gw_wjkdyfw_bm where xlh = ? order by bmbm",
          "select ygbh from gw_wjkdyfw_ry where xlh = ? order by ygbh",
          "select count(*) from gw_wjsd where xlh = ?",
          "select count(*) from gw_wjzt where xlh = ?"}) {
      std::string text;
      int rows = 0;
      EXPECT_EQ(t.query(sql, {base::Value(xlh)},
                        [&](const db::Row& row) {
                          // The comma goes before each row but the first. No rows give an empty
                          // text, while a count query gives at least "0".
                          text += rows++ == 0 ? "" : ",";
                          for (size_t i = 0; i < row.size(); ++i)
                            text += (i == 0 ? "" : ":") + shown(row[i]);
                          return true;
                        }),
                0)
          << sql << ": " << t.SQLErrText;
      out.push_back(text);
    }
    return out;
  }
  static std::string shown(const base::Value& v) {
    if (v.is_null()) return "-";
    if (v.kind() != base::Kind::Blob) return base::String(v).str();
    std::string hex;
    for (uint8_t b : v.blob()) {
      static const char digits[] = "0123456789ABCDEF";
      // High half first, two digits a byte: 0x1a gives 1 and 10, hence "1A".
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    return hex;
  }

  // Zero bytes at both ends, a carriage return, a line feed and 0xff: bytes that handling as text
  // could cut or change. In hex it reads 00FF0D0A1A7800.
  const base::Blob content{0x00, 0xff, 0x0d, 0x0a, 0x1a, 'x', 0x00};
};

TEST_F(CopyFile, CopiesTheDocumentWithItsPartsButNotItsLockOrRouting) {
  pick();
  const base::Str serial = suite::copy_file("");
  // The demo counter stands at 8, so the copy gets 9, filled with zeros to ten digits.
  EXPECT_EQ(serial, "0000000009");
  EXPECT_FALSE(db::sqlca.pending());
  const std::vector<std::string> copy = rows_of(serial.str());
  std::vector<std::string> source = rows_of(kSource);
  ASSERT_EQ(copy.size(), source.size());
  EXPECT_EQ(copy[0], source[0]);
  EXPECT_EQ(copy[1], "01:正文:-:00FF0D0A1A7800,02:附表:-:-");  // contents byte-equal, no file
  EXPECT_EQ(source[1], "01:正文:/tmp/lswj0001:00FF0D0A1A7800,02:附表:-:-");
  const char* parts[] = {"0000000001", "00001:甲", "0002", "000003"};
  // Tables 2 to 5 map to parts 0 to 3. The source is checked against the literal too; otherwise
  // two empty texts would count as a good copy.
  for (size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(source[i], parts[i - 2]) << i;
    EXPECT_EQ(copy[i], source[i]) << i;
  }
  EXPECT_EQ(copy[6], "0");  // the lock stays the source's
  EXPECT_EQ(copy[7], "0");
  EXPECT_EQ(source[6], "1");
}

TEST_F(CopyFile, LeavingTheChooserAnswersError) {
  for (bool close_box : {false, true}) {
    // The first pass cancels with the button, the second closes the window by its box.
    pick(!close_box, close_box);
    EXPECT_EQ(suite::copy_file(""), "error");
  }
  int32_t serials = 0;
  read("select dqxh from xt_djhcs where djlx = 'w'", {}, serials);
  EXPECT_EQ(serials, 8);  // no serial taken
}

TEST_F(CopyFile, AFailureAnywhereLeavesNothing) {
  int32_t documents = 0;
  read("select count(*) from gw_wjsx", {}, documents);
  const char* statements[] = {"insert into gw_wjsx",
                              "insert into gw_wjnr",
                              "insert into gw_czwjb",
                              "insert into gw_bmgjcnr",
                              "insert into gw_wjkdyfw_bm",
                              "insert into gw_wjkdyfw_ry",
                              "commit"};
  // Each pass must find the row counts of the one before, because a failed copy undoes its work.
  // The "commit" case fails when the inserts have already gone through.
  for (const char* statement : statements) {
    pick();
    db::faults().fail_matching(statement, -1, "disk full");
    display.expect_message("错误", "数据库操作错！disk full");
    EXPECT_EQ(suite::copy_file(""), "error") << statement;
    db::faults().clear();
    EXPECT_FALSE(db::sqlca.pending()) << statement;
    int32_t now = 0;
    read("select count(*) from gw_wjsx", {}, now);
    EXPECT_EQ(now, documents) << statement;
    for (const char* table :
         {"gw_wjnr", "gw_czwjb", "gw_bmgjcnr", "gw_wjkdyfw_bm", "gw_wjkdyfw_ry"}) {
      int32_t strays = 0;
      // strays counts the rows of documents other than the source, demo those with serials up to
      // 8. Serials are texts of equal length, so <= orders them by number. A leftover copy under
      // 0000000009 would raise strays but not demo.
      read(std::string("select count(*) from ") + table + " where xlh <> ?", {base::Value(kSource)},
           strays);
      int32_t demo = 0;
      read(std::string("select count(*) from ") + table + " where xlh <= '0000000008'", {}, demo);
      EXPECT_EQ(strays, demo) << statement << " " << table;
    }
  }
}

TEST_F(CopyFile, ADocumentRemovedWhileTheChooserWasOpenIsReported) {
  display.on_open("w_choose_bm", [this](rt::Window& w) {
    auto& list = dynamic_cast<suite::w_choose_bm&>(w).dw_1;
    const int32_t row = list.find_eq({{"xlh", base::Value(kSource)}}, 1, list.RowCount());
    // The row is found before the delete and clicked after it, so the chooser still lists a
    // document that the database no longer has.
    exec("delete from gw_wjsx where xlh = ?", {base::Value(kSource)});  // by another user
    list.double_click(row);
  });
  display.expect_message("提示", "该已归档文件不存在");
  EXPECT_EQ(suite::copy_file(""), "error");
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_EQ(rows_of("0000000009")[0], "");
}

TEST_F(CopyFile, PendingWritesOnSqlcaAnswerErrorAtOnce) {
  // The update is not committed, which makes sqlca pending when copy_file starts.
  ASSERT_EQ(db::sqlca.execute("update xt_user set hzm = 'x' where ygbh = '000005'"), 0);
  EXPECT_EQ(suite::copy_file(""), "error");  // nothing asked
  EXPECT_TRUE(db::sqlca.pending());          // and nothing of the caller's ended
  db::sqlca.rollback();
}

}  // namespace
