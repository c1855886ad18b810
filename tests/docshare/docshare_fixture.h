// The runtime's test fixture (scripted display, in-memory registry) with a fresh database made
// from the schema (tables only): a file in a temporary folder, or a copy on the test server
// that XTGL_TEST_DB names; sqlca and execsql connected to it as
// the log-in connects them, docshare's and the suite's classes registered, the globals declared
// and the log-in ones set, and the statement log and fault injection cleared. Rows go in
// through a connection of the fixture's own, so the log shows only what the code under test
// sent.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "docshare/register_docshare.h"
#include "runtime/globals.h"
#include "runtime/testing/runtime_test.h"
#include "schema/schema.h"
#include "suite/globals.h"
#include "tests/support/first_column.h"
#include "tests/support/test_database.h"

namespace docshare_test {

class Database : public rt::testing::RuntimeTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/xtgl-docshare-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    database_.emplace(folder_, db::schema::Content::Tables);
    for (db::Transaction* t : {&db::sqlca, &db::execsql}) {
      database_->point_at(*t);
      t->AutoCommit = (t == &db::execsql);
      ASSERT_EQ(t->connect(), 0) << t->SQLErrText;
    }
    database_->point_at(fixture_);
    ASSERT_EQ(fixture_.connect(), 0) << fixture_.SQLErrText;
    docshare::register_docshare();
    suite::declare_globals();
    log_in("u1", "D1");
    db::statement_log().clear();
    db::faults().clear();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    db::faults().clear();
    fixture_.disconnect();
    db::sqlca.disconnect();
    db::execsql.disconnect();
    database_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The globals the log-in fills.
  static void log_in(const base::Str& user_name, const base::Str& user_bmbm) {
    rt::global("user_name") = base::Value(user_name);
    rt::global("user_bmbm") = base::Value(user_bmbm);
  }

  // The consult check's read of the next document fails with a full disk, and the refusal
  // that follows is expected to name that reason.
  void consult_check_fails_to_read() {
    db::Fault f;
    f.pattern = "select gdrq, wjlb, mj from gw_wjsx";
    f.connection = "execsql";
    f.text = "database or disk is full";
    db::faults().add(f);
    display.expect_message("警告",
                           "你没有调阅该文件的权限，也不能复制该文件\ndatabase or disk is full");
  }

  void exec(const std::string& sql, const db::Params& params = {}) {
    ASSERT_EQ(fixture_.execute(sql, params), 0) << sql << ": " << fixture_.SQLErrText;
  }

  // The first column of each row `sql` answers on the fixture's connection; see
  // tests/support/first_column.h.
  std::vector<std::string> column(const std::string& sql, const db::Params& params = {}) {
    return test_support::first_column(fixture_, sql, params);
  }
  std::string joined(const std::string& sql, const std::string& separator,
                     const db::Params& params = {}) {
    return test_support::first_column_joined(fixture_, sql, separator, params);
  }

  // The statements `connection` sent since the log was last cleared, as the caller wrote them.
  static std::vector<db::LoggedStatement> sent(const std::string& connection) {
    std::vector<db::LoggedStatement> out;
    for (auto& s : db::statement_log().entries()) {
      if (s.connection == connection) out.push_back(s);
    }
    return out;
  }

  std::filesystem::path folder_;
  std::optional<test_support::TestDatabase> database_;
  db::Transaction fixture_{"fixture", db::Commit::Auto};
};

}  // namespace docshare_test
