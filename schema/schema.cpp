// Builds database files from the embedded schema scripts and demo data.
#include "schema/schema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "database/server_ddl.h"
#include "database/transaction.h"
#include "password/password.h"

using Embedded = std::vector<std::pair<std::string_view, std::string_view>>;
// Each pair is a script's name and its SQL text. The scripts run in list order, so a later one may
// build on an earlier one.
const Embedded& xtgl_schema_tables();
const Embedded& xtgl_schema_demo();

namespace db::schema {
namespace {

// Hashing is slow on purpose; a test process that makes many demo databases hashes each
// password once.
std::string cached_hash(const std::string& password) {
  static std::mutex m;
  static std::map<std::string, std::string> done;
  // Held while hashing too, so two threads asking for the same password do not both compute it.
  // The map lives as long as the process.
  std::lock_guard lock(m);
  auto it = done.find(password);
  if (it == done.end()) it = done.emplace(password, pw::hash_password(password)).first;
  return it->second;
}

// Throws with the engine's text when the last statement on `t` failed.
void check(db::Transaction& t, int rc, std::string_view what) {
  // Only a negative code is a failure; zero and positive codes pass.
  if (rc < 0) throw std::runtime_error(std::string(what) + ": " + t.SQLErrText);
}

void open(db::Transaction& t, const std::filesystem::path& file, bool create) {
  // Both settings have to be in place before connect, which acts on them.
  t.Database = file.string();
  t.create_if_missing = create;
  check(t, t.connect(), file.string());
}

// Answers whether a user with that log-in name was found.
bool store_hash(db::Transaction& t, std::string_view uname, const std::string& hash) {
  int rc = t.execute("UPDATE xt_user SET mmhx = ? WHERE uname = ?",
                     {base::Value(hash), base::Value(std::string(uname))});
  check(t, rc, "storing a password hash");
  // The UPDATE succeeds even when it matches no row, so the row count is what tells a missing user
  // from a stored hash.
  return t.SQLNRows == 1;
}

// Needs a connected transaction. Tables, demo rows and hashes share the one commit at the end, and
// a failure on the way throws before reaching it.
void load(db::Transaction& t, Content content, const DemoPasswords& passwords) {
  check(t, t.execute_script(tables_sql()), "creating the tables");
  if (content == Content::Demo) {
    for (const auto& [name, text] : xtgl_schema_demo())
      check(t, t.execute_script(text), "loading the demo data");
    // Runs after the demo scripts because store_hash only updates rows that those scripts must
    // have inserted.
    if (!store_hash(t, kAdminUser, cached_hash(passwords.admin)) ||
        !store_hash(t, kDemoUser, cached_hash(passwords.user)))
      throw std::runtime_error("the demo data lacks a log-in user");
  }
  if (!t.commit()) throw std::runtime_error("committing the new database: " + t.SQLErrText);
}

// Both makers call this first, before a folder is created or a server contacted.
void need_passwords(Content content, const DemoPasswords& passwords) {
  if (content == Content::Demo && (passwords.admin.empty() || passwords.user.empty()))
    throw std::runtime_error("the demo users need a password each");
}

}  // namespace

std::string tables_sql() {
  std::string out;
  for (const auto& [name, text] : xtgl_schema_tables()) {
    out += text;
    // Keeps a script that ends without a line break, perhaps in a "--" comment, from swallowing
    // the start of the next.
    out += '\n';
  }
  return out;
}

void write_private_file(const std::filesystem::path& file, std::string_view text) {
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw std::runtime_error(file.string() + ": " + std::strerror(errno));
  // The umask can take bits away from the mode given to open: 0277 would leave 0400. fchmod is not
  // subject to it and sets 0600.
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  // write may take only part of the text, so done moves on by what was taken: of 10 bytes, 4 may
  // go first and the other 6 next. Empty text skips the loop.
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // close stands first in the condition so that it runs after a failed write too; its own error
  // also counts as a failure.
  ok = ::close(fd) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + file.string());
}

std::filesystem::path make_database(const std::filesystem::path& folder, Content content,
                                    const DemoPasswords& passwords, const std::string& file_name) {
  need_passwords(content, passwords);
  std::filesystem::create_directories(folder);
  auto file = folder / file_name;
  // An early refusal that saves the work of building; the link below is what finally decides.
  if (std::filesystem::exists(file)) throw std::runtime_error(file.string() + " already exists");
  // Built in the same folder because a hard link cannot cross file systems. The process id keeps
  // two builders apart, as in "xtgl.db.building.4711".
  auto building = folder / (file_name + ".building." + std::to_string(getpid()));
  // A stopped process with the same id may have left this name behind, and write_private_file
  // refuses an existing file.
  std::filesystem::remove(building);
  try {
    // The engine keeps the mode of a file it finds empty, and gives it to its journals.
    write_private_file(building, "");
    {
      // The inner block ends the transaction object's life before the file gets its final name.
      db::Transaction t("schema");
      open(t, building, true);
      load(t, content, passwords);
    }
    // link() refuses an existing name, so a file made meanwhile by another process stays.
    if (link(building.c_str(), file.c_str()) != 0)
      throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    // After the link both names lead to the same file, so this drops only the temporary one.
    std::filesystem::remove(building);
  } catch (...) {
    // The overload with an error code does not throw, so a failed cleanup cannot replace the
    // exception being passed on.
    std::error_code ignored;
    std::filesystem::remove(building, ignored);
    throw;
  }
  return file;
}

void point_at(db::Transaction& t, const ServerDatabase& where) {
  t.ServerName = where.server;
  t.Port = where.port;
  t.Database = where.database;
  t.LogId = where.logid;
  t.DBParm = where.dbparm;
}

void load_server_database(const ServerDatabase& where, Content content,
                          const DemoPasswords& passwords) {
  need_passwords(content, passwords);
  if (where.server.empty()) throw std::runtime_error("no server is named");
  db::Transaction t("schema");
  point_at(t, where);
  check(t, t.connect(), "connecting to " + where.database + " on " + where.server);
  // A database that holds tables may be another workspace's archive: it is never loaded over,
  // and the refusal says so rather than the first table's creation error.
  int64_t tables = 0;
  // Counts the tables of the current schema only; those in other schemas do not stand in the way.
  check(t,
        t.select_into("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = "
                      "current_schema()",
                      {}, tables),
        "reading the tables of " + where.database);
  if (tables > 0)
    throw std::runtime_error("database " + where.database + " on " + where.server +
                             " already holds tables; the workspace's data goes only into an "
                             "empty database");
  // The functions go in before load, so that the table scripts can already use them.
  check(t, t.execute_script(db::server_functions_sql()), "creating the server functions");
  load(t, content, passwords);
}

bool set_password(const std::filesystem::path& database, std::string_view uname,
                  std::string_view password) {
  db::Transaction t("schema");
  open(t, database, false);
  // Calls the hash function directly rather than cached_hash, so each change gets a hash of its
  // own. The commit follows even when no row matched; there is then nothing to store.
  bool found = store_hash(t, uname, pw::hash_password(password));
  if (!t.commit()) throw std::runtime_error("committing the password hash: " + t.SQLErrText);
  return found;
}

}  // namespace db::schema
