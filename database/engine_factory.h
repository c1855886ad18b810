// Which engine a connection opens: the shared server when a server is named, else the embedded
// SQLite file. The one place that knows both engines.
// Internal to the database library.
#pragma once

#include <string>

#include "database/engine.h"

namespace db {

// What a Transaction's log-in gives, as its fields name it (see transaction.h).
struct ConnectSettings {
  std::string dbms;
  std::string database;
  std::string server;
  std::string port;
  std::string user;
  std::string password;
  std::string parm;
  bool create_if_missing = false;
  std::string name;  // the transaction's, for the engine's texts
};

// The engine's connection, or nullptr with `code` and `text` saying why.
EnginePtr open_engine(const ConnectSettings& s, int& code, std::string& text);

}  // namespace db
