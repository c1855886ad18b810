// The width functions of sql_functions.h as an extension the engine loads at run time, so
// the stock command-line tool can check, back up and repair a workspace database whose width
// constraints call them:
//   sqlite3 xtgl.db '.load build/database/xtgl_width' 'PRAGMA integrity_check'
// The same source as the layer's, so both count alike.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "database/sql_functions.h"

extern "C" int sqlite3_extension_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return db::register_sql_functions(db);
}
