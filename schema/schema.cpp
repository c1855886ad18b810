// Builds database files from the embedded schema scripts and demo data.
#include "schema/schema.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/password.h"
#include "schema/sqlite_connection.h"

using Embedded = std::vector<std::pair<std::string_view, std::string_view>>;
const Embedded& xtgl_schema_tables();
const Embedded& xtgl_schema_demo();

namespace db::schema {
namespace {

// Hashing is slow on purpose; a test process that makes many demo databases hashes each
// password once.
std::string cached_hash(const std::string& password) {
  static std::mutex m;
  static std::map<std::string, std::string> done;
  std::lock_guard lock(m);
  auto it = done.find(password);
  if (it == done.end()) it = done.emplace(password, hash_password(password)).first;
  return it->second;
}

void store_hash(SqliteConnection& c, std::string_view uname, const std::string& hash) {
  if (c.run("UPDATE xt_user SET mmhx = ? WHERE uname = ?", {hash, std::string(uname)}) != 1)
    throw std::runtime_error("the demo data has no user " + std::string(uname));
}

}  // namespace

DemoPasswords test_passwords() { return {"admin-test-1", "user-test-1"}; }

std::string tables_sql() {
  std::string out;
  for (const auto& [name, text] : xtgl_schema_tables()) {
    out += text;
    out += '\n';
  }
  return out;
}

std::filesystem::path make_database(const std::filesystem::path& folder, Content content,
                                    const DemoPasswords& passwords, const std::string& file_name) {
  std::filesystem::create_directories(folder);
  auto file = folder / file_name;
  if (std::filesystem::exists(file)) throw std::runtime_error(file.string() + " already exists");
  auto building = folder / (file_name + ".building." + std::to_string(getpid()));
  std::filesystem::remove(building);
  try {
    {
      SqliteConnection c(building, true);
      c.exec("BEGIN");
      c.exec(tables_sql());
      if (content == Content::demo) {
        for (const auto& [name, text] : xtgl_schema_demo()) c.exec(std::string(text));
        store_hash(c, kAdminUser, cached_hash(passwords.admin));
        store_hash(c, kDemoUser, cached_hash(passwords.user));
      }
      c.exec("COMMIT");
      c.exec("PRAGMA journal_mode=WAL");
    }
    // link() refuses an existing name, so a file made meanwhile by another process stays.
    if (link(building.c_str(), file.c_str()) != 0)
      throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    std::filesystem::remove(building);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(building, ignored);
    throw;
  }
  return file;
}

bool set_password(const std::filesystem::path& database, std::string_view uname,
                  std::string_view password) {
  SqliteConnection c(database, false);
  return c.run("UPDATE xt_user SET mmhx = ? WHERE uname = ?",
               {hash_password(password), std::string(uname)}) == 1;
}

}  // namespace db::schema
