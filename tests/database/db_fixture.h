// A fresh database file per test in its own temporary folder, with sqlca and execsql
// connected to it the way the log-in connects them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "database/transaction.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("xtgl_db_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file = (dir_ / "test.db").string();
    db::faults().clear();
    db::statement_log().clear();
    connect(db::execsql, true);
    connect(db::sqlca, false);
  }
  void TearDown() override {
    db::faults().clear();
    db::sqlca.disconnect();
    db::execsql.disconnect();
    std::filesystem::remove_all(dir_);
  }
  void connect(db::Transaction& t, bool autocommit) {
    t.DBMS = "SYBASE";
    t.Database = file;
    t.AutoCommit = autocommit;
    t.create_if_missing = true;
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  }
  // Runs DDL or a write on execsql and fails the test on an error.
  void exec(const std::string& sql, const db::Params& p = {}) {
    ASSERT_EQ(db::execsql.execute(sql, p), 0) << sql << ": " << db::execsql.SQLErrText;
  }
  int64_t count(db::Transaction& t, const std::string& table) {
    int32_t n = -1;
    t.select_into("SELECT count(*) FROM " + table, {}, n);
    return n;
  }

  std::filesystem::path dir_;
  std::string file;
};
