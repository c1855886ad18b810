// ConnectedDatabase: the fixture of the database layer's and the engine's tests. A fresh empty
// database per test, execsql (committing each statement) and sqlca connected to it the way the
// log-in connects them, the fault injection and the statement log cleared. The database is a
// file in a folder of its own or, when XTGL_TEST_DB names a test server, a database on that
// server without tables (the tests create their own); it goes with the test, and so does the
// folder, made on both engines for the test's other files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "tests/support/test_database.h"

namespace test_support {

class ConnectedDatabase : public ::testing::Test {
 protected:
  // `prefix` begins the test's folder name; `dbms` is the DBMS the log-in would set.
  ConnectedDatabase(std::string prefix, std::string dbms)
      : prefix_(std::move(prefix)), dbms_(std::move(dbms)) {}

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()) + "_" +
                                                     test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    database_.emplace(dir_, kWithoutTables);
    file_ = database_->file();
    db::faults().clear();
    db::statement_log().clear();
    connect(db::execsql, true);
    connect(db::sqlca, false);
  }
  // Disconnecting rolls back whatever sqlca still has pending.
  void TearDown() override {
    db::faults().clear();
    db::sqlca.disconnect();
    db::execsql.disconnect();
    for (db::Transaction* t : {&db::sqlca, &db::execsql}) {
      t->ServerName.clear();
      t->Port.clear();
      t->LogId.clear();
      t->DBParm.clear();
    }
    database_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Whether the test's database is on the test server rather than in file_.
  bool on_server() const { return database_->on_server(); }
  // Points `t` at the test's database and connects it.
  void connect(db::Transaction& t, bool autocommit) {
    t.DBMS = dbms_;
    database_->point_at(t);
    t.AutoCommit = autocommit;
    t.create_if_missing = true;
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  }
  // Runs DDL or a write on execsql and fails the test on an error.
  void exec(const std::string& sql, const db::Params& p = {}) {
    ASSERT_EQ(db::execsql.execute(sql, p), 0) << sql << ": " << db::execsql.SQLErrText;
  }

  std::filesystem::path dir_;
  std::string file_;  // the database file; empty on the server

 private:
  std::optional<TestDatabase> database_;
  std::string prefix_;
  std::string dbms_;
};

}  // namespace test_support
