// A fresh database file per test in its own temporary folder, with sqlca and execsql
// connected to it the way the log-in connects them.
#pragma once

#include <cstdint>
#include <string>

#include "database/transaction.h"
#include "tests/support/connected_database.h"

class DbTest : public test_support::ConnectedDatabase {
 protected:
  DbTest() : ConnectedDatabase("xtgl_db_", "SYBASE") {}
  int64_t count(db::Transaction& t, const std::string& table) {
    int32_t n = -1;
    t.select_into("SELECT count(*) FROM " + table, {}, n);
    return n;
  }
};
