// The database one test runs on: a fresh file made from the schema in the test's folder or,
// when XTGL_TEST_DB names a test server, a fresh copy on that server (server_database.h),
// dropped when it goes. Fixtures point their connections at it and need not know which. For
// tests that create their own tables it can be empty: a file not made yet (the connection that
// creates it sets create_if_missing), or a server database without tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "database/transaction.h"
#include "schema/schema.h"
#include "tests/support/server_database.h"

namespace test_support {

class TestDatabase {
 public:
  // The demo content's users get the test passwords.
  TestDatabase(const std::filesystem::path& folder, db::schema::Content content);
  // Empty: `folder`/test.db, or the server functions without tables.
  TestDatabase(const std::filesystem::path& folder, WithoutTables);

  bool on_server() const { return server_.has_value(); }
  // Points `t` at the database (not connected yet).
  void point_at(db::Transaction& t) const;
  // The database's file; empty on a server.
  const std::string& file() const { return file_; }
  // The server database; only when on_server().
  const db::schema::ServerDatabase& server() const { return server_->where(); }

 private:
  std::optional<ServerCopy> server_;
  std::string file_;
};

}  // namespace test_support
