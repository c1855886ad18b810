// The database of one test; see test_database.h.
#include "tests/support/test_database.h"

#include "tests/support/test_passwords.h"

namespace test_support {

// Each constructor sets either server_ or file_, depending on whether test_server() yields
// settings, and point_at later chooses by server_ alone.
TestDatabase::TestDatabase(const std::filesystem::path& folder, db::schema::Content content) {
  if (test_server()) {
    // Built in place because ServerCopy cannot be copied; its constructor dereferences
    // test_server(), so the check must come first.
    server_.emplace(content);
    return;
  }
  file_ = (content == db::schema::Content::Demo
               ? db::schema::make_database(folder, content, test_passwords())
               : db::schema::make_database(folder, content))
              .string();
}

TestDatabase::TestDatabase(const std::filesystem::path& folder, WithoutTables) {
  if (test_server())
    server_.emplace(kWithoutTables);
  else
    file_ = (folder / "test.db").string();
}

void TestDatabase::point_at(db::Transaction& t) const {
  if (server_) {
    server_->point_at(t);
    return;
  }
  // Otherwise a reused transaction would keep its earlier ServerName beside the file path.
  t.ServerName.clear();
  t.Database = file_;
}

}  // namespace test_support
