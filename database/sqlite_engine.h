// The SQLite engine of the transaction objects: one connection to a database file in WAL mode,
// so readers never block writers, with the width functions registered and the double-quoted
// string fallback off.
// Internal to the database library.
#pragma once

#include <string>

#include "database/engine.h"

namespace db {

// Opens `file` (created when missing if `create`). On failure answers null with the engine's
// code and text. `name` makes an in-memory database its connection's own.
EnginePtr open_sqlite(const std::string& file, bool create, const std::string& name, int& code,
                      std::string& text);

}  // namespace db
