// Server databases for tests; see server_database.h.
#include "tests/support/server_database.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <regex>
#include <stdexcept>

#include "database/fault_injector.h"
#include "database/server_ddl.h"
#include "database/statement_log.h"
#include "tests/support/test_passwords.h"

namespace test_support {
namespace {

// Runs administrative statements (CREATE and DROP DATABASE) on the server's own database.
void admin(const std::string& sql) {
  auto server = test_server();
  db::Transaction t("admin", db::Commit::Auto);
  db::schema::point_at(t, *server);
  t.Database.clear();
  if (t.connect() != 0 || t.execute(sql) != 0) throw std::runtime_error(sql + ": " + t.SQLErrText);
}

std::string new_name(const char* what) {
  static std::mutex m;
  static int n = 0;
  std::lock_guard lock(m);
  return "xtgl_" + std::string(what) + "_" + std::to_string(getpid()) + "_" + std::to_string(++n);
}

// The templates of this program, dropped at its end.
struct Templates {
  std::mutex m;
  std::map<std::optional<db::schema::Content>, std::string> made;
  ~Templates() {
    for (auto& [content, name] : made) {
      try {
        admin("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
      } catch (const std::runtime_error&) {
        // The server is gone already; its folder goes with it.
      }
    }
  }
};

Templates& templates() {
  // The layer's own statics go after the templates are dropped: made first, they end last.
  db::statement_log();
  db::faults();
  static Templates t;
  return t;
}

// The template of `content`; none: the server functions without tables.
const std::string& template_of(const std::optional<db::schema::Content>& content) {
  auto& t = templates();
  std::lock_guard lock(t.m);
  auto it = t.made.find(content);
  if (it != t.made.end()) return it->second;
  const std::string name = new_name("template");
  admin("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'");
  auto where = *test_server();
  where.database = name;
  if (content) {
    db::schema::load_server_database(where, *content, test_passwords());
  } else {
    db::Transaction t("template", db::Commit::Auto);
    db::schema::point_at(t, where);
    if (t.connect() != 0 || t.execute_script(db::server_functions_sql()) != 0)
      throw std::runtime_error("the server functions in " + name + ": " + t.SQLErrText);
  }
  return t.made.emplace(content, name).first->second;
}

}  // namespace

std::optional<db::schema::ServerDatabase> test_server() {
  const char* v = std::getenv("XTGL_TEST_DB");
  if (!v || !*v) return std::nullopt;
  db::schema::ServerDatabase s;
  s.dbparm = v;
  std::smatch m;
  const std::string text = v;
  static const std::regex host(R"((?:^|\s)host\s*=\s*(\S+))");
  s.server = std::regex_search(text, m, host) ? m[1].str() : "localhost";
  return s;
}

ServerCopy::ServerCopy(db::schema::Content content)
    : ServerCopy(std::optional<db::schema::Content>(content)) {}

ServerCopy::ServerCopy(WithoutTables) : ServerCopy(std::optional<db::schema::Content>()) {}

ServerCopy::ServerCopy(const std::optional<db::schema::Content>& content) {
  const std::string& from = template_of(content);
  where_ = *test_server();
  where_.database = new_name("test");
  admin("CREATE DATABASE " + where_.database + " TEMPLATE " + from);
}

ServerCopy::~ServerCopy() {
  try {
    admin("DROP DATABASE IF EXISTS " + where_.database + " WITH (FORCE)");
  } catch (const std::runtime_error&) {
    // Left for the throwaway server's removal.
  }
}

}  // namespace test_support
