// ConnectedDatabase: the fixture of the database layer's and the engine's tests. A fresh
// database file per test in a folder of its own, execsql (committing each statement) and
// sqlca connected to it the way the log-in connects them, the fault injection and the
// statement log cleared. The folder goes with the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "database/transaction.h"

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
    file_ = (dir_ / "test.db").string();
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
    std::filesystem::remove_all(dir_);
  }
  void connect(db::Transaction& t, bool autocommit) {
    t.DBMS = dbms_;
    t.Database = file_;
    t.AutoCommit = autocommit;
    t.create_if_missing = true;
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  }
  // Runs DDL or a write on execsql and fails the test on an error.
  void exec(const std::string& sql, const db::Params& p = {}) {
    ASSERT_EQ(db::execsql.execute(sql, p), 0) << sql << ": " << db::execsql.SQLErrText;
  }

  std::filesystem::path dir_;
  std::string file_;

 private:
  std::string prefix_;
  std::string dbms_;
};

}  // namespace test_support
