// The looks at a database file before connecting; see database_file.h.
#include "database/database_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/ascii.h"

namespace db {
namespace {

bool writable(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string write_problem(const std::string& file) {
  const std::filesystem::path path = std::filesystem::absolute(file);
  const std::string folder = path.parent_path().string();
  if (!writable(folder)) {
    return "the folder " + folder + " cannot be written, and the database " +
           path.filename().string() +
           " keeps its journal files beside it: give the user who runs the program write "
           "permission on that folder";
  }
  if (!writable(path.string())) {
    return "the database file " + path.string() +
           " cannot be written: give the user who runs the program write permission on it";
  }
  return {};
}

bool missing_tables(const std::string& file, const std::vector<std::string_view>& wanted,
                    std::vector<std::string>& missing, std::string& error) {
  missing.clear();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  std::vector<std::string> held;
  sqlite3_stmt* st = nullptr;
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db, "SELECT lower(name) FROM sqlite_master WHERE type = 'table'", -1,
                            &st, nullptr);
  }
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
      held.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  if (!ok) return false;
  for (std::string_view name : wanted) {
    if (std::find(held.begin(), held.end(), base::lowered(name)) == held.end())
      missing.emplace_back(name);
  }
  return true;
}

}  // namespace db
