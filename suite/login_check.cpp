// Connection of the workspace database and the user check behind login_syb and login_odbc.
// Invariant: nothing here leaves a write pending on either transaction; the user check only
// reads.
#include "suite/login_check.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "database/database_file.h"
#include "password/password.h"

// The tables the schema's SQL creates, generated at build time.
const std::vector<std::string_view>& xtgl_workspace_tables();

namespace suite {
namespace {

// A hash no password is known for, checked in place of a missing user's.
const std::string& dummy_hash() {
  static const std::string h = [] {
    try {
      return pw::hash_password("\x01not a password\x01");
    } catch (const std::runtime_error&) {
      return std::string();
    }
  }();
  return h;
}

// Whether `database` (the words that name it) holds every table of the program; otherwise
// the refusal in `error`, which says which.
bool holds_workspace(const std::string& database, const std::vector<std::string>& missing,
                     std::string& error) {
  if (missing.empty()) return true;
  if (missing.size() == xtgl_workspace_tables().size()) {
    error = database + " holds none of the program's tables: it is not a workspace database";
  } else {
    error = database + " lacks the program's tables";
    for (size_t i = 0; i < missing.size() && i < 5; ++i) error += (i ? ", " : " ") + missing[i];
    if (missing.size() > 5) error += " and " + std::to_string(missing.size() - 5) + " more";
  }
  error += "; it is left as it is";
  return false;
}

bool is_workspace_database(const std::string& database, std::string& error) {
  error = db::write_problem(database);
  if (!error.empty()) return false;
  std::vector<std::string> missing;
  if (!db::missing_tables(database, xtgl_workspace_tables(), missing, error)) return false;
  return holds_workspace(database, missing, error);
}

// The same of the server database `t` is connected to, which connecting leaves as it was. A
// table counts where the program's unqualified names reach it, in any schema of the search path.
bool is_workspace_server(db::Transaction& t, const ServerChoice& where, std::string& error) {
  std::set<std::string> held;
  if (t.query("SELECT lower(c.relname) FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') "
              "AND pg_catalog.pg_table_is_visible(c.oid) ORDER BY 1",
              {}, [&](const db::Row& row) {
                held.insert(row[0].as_str().str());
                return true;
              }) != 0) {
    error = t.SQLErrText;
    return false;
  }
  std::vector<std::string> missing;
  for (std::string_view name : xtgl_workspace_tables())
    if (!held.contains(base::lowered(name))) missing.emplace_back(name);
  return holds_workspace("database " + where.database + " on " + where.servername, missing, error);
}

}  // namespace

bool connect_workspace(db::Transaction& sqlca, db::Transaction& execsql,
                       const std::string& database, std::string& error) {
  if (database.empty()) {
    error = "no database file is named";
    return false;
  }
  // Nothing connects before the file is known to be the program's and writable: connecting
  // alone turns an empty file into a database.
  if (std::filesystem::exists(database) && !is_workspace_database(database, error)) return false;
  if (sqlca.connected()) sqlca.disconnect();
  if (execsql.connected()) execsql.disconnect();
  for (db::Transaction* t : {&sqlca, &execsql}) {
    t->DBMS = "";
    t->ServerName.clear();
    t->Database = database;
    t->AutoCommit = (t == &execsql);
    t->create_if_missing = false;
    if (t->connect() != 0) {
      error = t->SQLErrText;
      return false;
    }
  }
  return true;
}

bool connect_server(db::Transaction& sqlca, db::Transaction& execsql, const ServerChoice& where,
                    std::string& error) {
  if (sqlca.connected()) sqlca.disconnect();
  if (execsql.connected()) execsql.disconnect();
  for (db::Transaction* t : {&sqlca, &execsql}) {
    t->DBMS = "";
    t->ServerName = where.servername;
    t->Port = where.port;
    t->Database = where.database;
    t->LogId = where.logid;
    t->LogPass.clear();
    t->DBParm = where.dbparm;
    t->AutoCommit = (t == &execsql);
    t->create_if_missing = false;
    if (t->connect() != 0) {
      error = t->SQLErrText;
      if (sqlca.connected()) sqlca.disconnect();
      return false;
    }
  }
  if (!is_workspace_server(execsql, where, error)) {
    sqlca.disconnect();
    execsql.disconnect();
    return false;
  }
  return true;
}

UserCheck check_user(db::Transaction& t, const base::Str& user, const base::Str& password) {
  UserCheck out;
  if (user.is_null() || user.empty() || password.is_null()) return out;
  base::Str hash = base::Str::null();
  base::Str bmbm = base::Str::null();
  base::Str gzfl = base::Str::null();
  const int rc = t.select_into("select mmhx, bmbm, gzfl from xt_user where uname = ?",
                               {base::Value(user)}, hash, bmbm, gzfl);
  if (rc < 0) {
    out.code = kLoginStop;
    out.error = t.SQLErrText;
    return out;
  }
  // An unknown user still pays for one hash, so the answer's timing does not tell him apart.
  const std::string stored = rc == 0 && !hash.is_null() ? hash.str() : std::string();
  const bool match = pw::check_password(password.str(), stored.empty() ? dummy_hash() : stored);
  if (rc != 0 || stored.empty() || !match) return out;
  if (gzfl.is_null() || gzfl.empty()) {
    out.code = kLoginNoRight;
    return out;
  }
  out.code = kLoginOk;
  out.bmbm = bmbm;
  out.gzfl = gzfl;
  return out;
}

}  // namespace suite
