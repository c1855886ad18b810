// The runtime's test fixture (scripted display, in-memory registry) with a fresh database made
// from the schema (tables only) in a temporary folder, sqlca and execsql connected to it as
// the log-in connects them, docshare's and the suite's classes registered, the globals declared
// and the log-in ones set, and the statement log and fault injection cleared. Rows go in
// through a connection of the fixture's own, so the log shows only what the code under test
// sent.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "docshare/register_docshare.h"
#include "runtime/globals.h"
#include "runtime/testing/runtime_test.h"
#include "schema/schema.h"
#include "suite/globals.h"

namespace docshare_test {

class Database : public rt::testing::RuntimeTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/xtgl-docshare-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    database_ = db::schema::make_database(folder_, db::schema::Content::tables).string();
    for (db::Transaction* t : {&db::sqlca, &db::execsql}) {
      t->Database = database_;
      t->AutoCommit = (t == &db::execsql);
      ASSERT_EQ(t->connect(), 0) << t->SQLErrText;
    }
    fixture_.Database = database_;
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
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The globals the log-in fills.
  static void log_in(const base::Str& user_name, const base::Str& user_bmbm) {
    rt::global("user_name") = base::Value(user_name);
    rt::global("user_bmbm") = base::Value(user_bmbm);
  }

  void exec(const std::string& sql, const db::Params& params = {}) {
    ASSERT_EQ(fixture_.execute(sql, params), 0) << sql << ": " << fixture_.SQLErrText;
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
  std::string database_;
  db::Transaction fixture_{"fixture", true};
};

}  // namespace docshare_test
