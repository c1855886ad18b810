// The log-in's own work, apart from the display: connect the two transaction objects to the
// workspace database and check a user name and password against xt_user. The password is
// compared with the stored salted hash and goes nowhere else: it is never bound into a
// statement, so the statement log never sees it.
#pragma once

#include <string>

#include "base/value.h"
#include "database/transaction.h"

namespace suite {

// The answers of the log-in functions.
inline constexpr int kLoginOk = 0;
inline constexpr int kLoginStop = -1;     // stop silently (the caller shows nothing)
inline constexpr int kLoginRefused = -2;  // wrong user name or password, alike
inline constexpr int kLoginNoRight = -3;  // no right to use the program

// Connects `sqlca` (transactional) and `execsql` (autocommit) to the database file `database`.
// Answers false, with the database's text in `error`, when either fails or no file is named;
// or, before anything touches the file, when it or its folder cannot be written, or it lacks
// a table the schema creates (an empty file, another program's database).
bool connect_workspace(db::Transaction& sqlca, db::Transaction& execsql,
                       const std::string& database, std::string& error);

// The shared server that nelt.ini's [database] names: `servername` (a host, or the folder of
// its socket), `port`, `database`, `logid` and `dbparm` (further libpq settings). The password
// is never in the file: libpq's password or service file supplies it.
struct ServerChoice {
  std::string servername;
  std::string port;
  std::string database;
  std::string logid;
  std::string dbparm;
};

// Connects `sqlca` and `execsql` to that server database; false with the reason in `error`,
// and neither connected, when either fails or the database lacks a table the schema creates
// (an empty database, another program's).
bool connect_server(db::Transaction& sqlca, db::Transaction& execsql, const ServerChoice& where,
                    std::string& error);

struct UserCheck {
  int code = kLoginRefused;
  base::Str bmbm;     // department code, set when the check passes
  base::Str gzfl;     // work class, set when the check passes
  std::string error;  // the database's text when the look-up itself failed (code kLoginStop)
};

// Checks `user`/`password` against xt_user on `t`. An unknown user, a user without a stored
// hash and a wrong password all answer kLoginRefused; a user without a work class answers
// kLoginNoRight; a failed look-up answers kLoginStop.
UserCheck check_user(db::Transaction& t, const base::Str& user, const base::Str& password);

}  // namespace suite
