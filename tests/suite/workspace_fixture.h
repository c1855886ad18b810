// A fresh demo database (a file in a temporary folder, or a copy on the test server that
// XTGL_TEST_DB names) with sqlca and execsql connected to it, for
// the tests of the suite stand-ins and the shell. The current directory moves into the folder
// for the test, as the program runs in its workspace; the folder goes with the fixture.
// Workspace is a plain test; RuntimeWorkspace adds the runtime's scripted display and
// registers the suite's classes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/transaction.h"
#include "schema/schema.h"
#include "tests/support/test_database.h"
#include "tests/support/test_passwords.h"

namespace suite_test {

template <typename Base>
class WorkspaceOf : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    char pattern[] = "/tmp/xtgl-suite-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    database_ = std::make_unique<test_support::TestDatabase>(folder_, db::schema::Content::Demo);
  }
  void TearDown() override {
    Base::TearDown();
    if (db::sqlca.connected()) db::sqlca.disconnect();
    if (db::execsql.connected()) db::execsql.disconnect();
    database_.reset();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Connects sqlca and execsql to the demo database, as the log-in does.
  void connect() {
    for (db::Transaction* t : {&db::sqlca, &db::execsql}) {
      database_->point_at(*t);
      t->AutoCommit = (t == &db::execsql);
      ASSERT_EQ(t->connect(), 0) << t->SQLErrText;
    }
  }

  // Runs a statement on a connection of its own, outside the system's transactions.
  void exec(const std::string& sql, const db::Params& params = {}) {
    db::Transaction t("fixture", db::Commit::Auto);
    database_->point_at(t);
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
    ASSERT_EQ(t.execute(sql, params), 0) << t.SQLErrText;
  }
  template <typename... T>
  int read(const std::string& sql, const db::Params& params, T&... targets) {
    db::Transaction t("fixture", db::Commit::Auto);
    database_->point_at(t);
    if (t.connect() != 0) return -1;
    return t.select_into(sql, params, targets...);
  }

  // The keys of nelt.ini's [database] section that name the test's database, as a workspace
  // names its file or a shared server.
  std::string database_keys() const {
    if (!database_->on_server()) return "file=xtgl.db\n";
    const db::schema::ServerDatabase& s = database_->server();
    return "servername=" + s.server + "\nport=" + s.port + "\ndatabase=" + s.database +
           "\nlogid=" + s.logid + "\ndbparm=" + s.dbparm + "\n";
  }

  void write_ini(const std::string& text) {
    std::FILE* f = std::fopen((folder_ / "nelt.ini").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
  std::unique_ptr<test_support::TestDatabase> database_;
};

using Workspace = WorkspaceOf<::testing::Test>;

}  // namespace suite_test
