// Connection of the workspace database and the user check behind login_syb and login_odbc.
// Invariant: nothing here leaves a write pending on either transaction; the user check only
// reads.
#include "suite/login_check.h"

#include <stdexcept>

#include "schema/password.h"

namespace suite {
namespace {

// A hash no password is known for, checked in place of a missing user's.
const std::string& dummy_hash() {
  static const std::string h = [] {
    try {
      return db::schema::hash_password("\x01not a password\x01");
    } catch (const std::runtime_error&) {
      return std::string();
    }
  }();
  return h;
}

}  // namespace

bool connect_workspace(db::Transaction& sqlca, db::Transaction& execsql,
                       const std::string& database, std::string& error) {
  if (database.empty()) {
    error = "no database file is named";
    return false;
  }
  if (sqlca.connected()) sqlca.disconnect();
  if (execsql.connected()) execsql.disconnect();
  for (db::Transaction* t : {&sqlca, &execsql}) {
    t->DBMS = "";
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
  const bool match =
      db::schema::check_password(password.str(), stored.empty() ? dummy_hash() : stored);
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
