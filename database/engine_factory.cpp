/*
 * Turns log-in settings into an engine: once the system name is accepted, a server name decides
 * for the shared server, where `database` names a database on it, and without one `database` is
 * the SQLite file's path.
 */
#include "database/engine_factory.h"

#include "base/ascii.h"
#include "database/pg_engine.h"
#include "database/sqlite_engine.h"

namespace db {

EnginePtr open_engine(const ConnectSettings& s, int& code, std::string& text) {
  if (!s.dbms.empty() && !base::iequal(s.dbms, "SYBASE") && !base::iequal(s.dbms, "SQLITE")) {
    code = -1;
    text = "database system " + s.dbms + " is not available";
    return nullptr;
  }
  if (!s.server.empty())
    return open_server({s.server, s.port, s.database, s.user, s.password, s.parm}, code, text);
  if (s.database.empty()) {
    code = -1;
    text = "no database file given";
    return nullptr;
  }
  return open_sqlite(s.database, s.create_if_missing, s.name, code, text);
}

}  // namespace db
