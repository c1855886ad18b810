// The test server that XTGL_TEST_DB names (libpq settings such as
// "host=/tmp/xtgl-pg user=xtgl dbname=postgres"; its user may create databases). Each test
// gets a fresh database copied from a template that holds the schema (and the demo data when
// asked), or no table at all, made once per test program; the copy is dropped at the test's end
// and the templates when the program ends.
#pragma once

#include <optional>
#include <string>

#include "schema/schema.h"

namespace test_support {

// The server settings of XTGL_TEST_DB; none when it is unset or empty.
std::optional<db::schema::ServerDatabase> test_server();

// Asks ServerCopy for a database without tables, for tests that create their own: it holds
// only the server functions (gbk_len, char_len) that width checks call.
struct WithoutTables {};
inline constexpr WithoutTables kWithoutTables{};

// A fresh server database for one test, made from the schema; dropped when it goes.
class ServerCopy {
 public:
  explicit ServerCopy(db::schema::Content content = db::schema::Content::Tables);
  explicit ServerCopy(WithoutTables);
  ~ServerCopy();
  ServerCopy(const ServerCopy&) = delete;
  ServerCopy& operator=(const ServerCopy&) = delete;

  const db::schema::ServerDatabase& where() const { return where_; }
  // Points `t` at the copy (not connected yet).
  void point_at(db::Transaction& t) const { db::schema::point_at(t, where_); }

 private:
  // `content` none: without tables.
  explicit ServerCopy(const std::optional<db::schema::Content>& content);
  db::schema::ServerDatabase where_;
};

}  // namespace test_support
