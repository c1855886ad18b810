// A plain SQLite connection for building database files from the schema: it registers the
// width functions the schema's CHECK constraints call, switches off double-quoted string
// literals, and reports every failure as an exception carrying the engine's text.
// Used by the schema tools and tests, never by the system, which goes through the layer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace db::schema {

class SqliteConnection {
 public:
  // Opens the file; creates it only when `create` is true, else a missing file is an error.
  SqliteConnection(const std::filesystem::path& file, bool create);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements without parameters, as a script.
  void exec(std::string_view sql);
  // Runs one statement with its `?` placeholders bound to texts; answers the rows changed.
  int run(std::string_view sql, const std::vector<std::string>& params);
  // The first column of the first row of a query, as text ("" when no row or null).
  std::string text(std::string_view sql, const std::vector<std::string>& params = {});

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace db::schema
