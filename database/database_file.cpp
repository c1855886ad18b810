// The looks at a database file before connecting; see database_file.h.
#include "database/database_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/ascii.h"
#include "database/sqlite_handles.h"

namespace db {
namespace {

// AT_EACCESS asks with the effective user, the one an open() goes by, where plain access() asks
// with the real one. A path that does not exist answers false too.
bool writable(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string write_problem(const std::string& file) {
  // Made absolute first: a bare name such as "a.db" has an empty parent path, which names no
  // folder to ask about.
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
  std::vector<std::string> held;
  {
    // Declared before the statement, so that the statement is released first and the connection
    // after it.
    ConnectionPtr db;
    StatementPtr st;
    int rc = open_connection(file.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, db);
    if (rc == SQLITE_OK) {
      rc = prepare_statement(db.get(), "SELECT lower(name) FROM sqlite_master WHERE type = 'table'",
                             st);
    }
    // A failed open or prepare skips the loop and lands in the error branch; SQLITE_OK stands for
    // a statement prepared but not yet stepped.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(st.get());
      if (rc == SQLITE_ROW)
        held.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    if (rc != SQLITE_DONE) {
      error = db ? sqlite3_errmsg(db.get()) : "out of memory";
      return false;
    }
  }
  for (std::string_view name : wanted) {
    // Held names come lower-cased, so "Kh" finds "kh"; a missing one is reported in the spelling
    // of `wanted`.
    if (std::find(held.begin(), held.end(), base::lowered(name)) == held.end())
      missing.emplace_back(name);
  }
  return true;
}

}  // namespace db
