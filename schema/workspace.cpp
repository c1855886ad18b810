// Writes the demo workspace: "nelt.ini", the demo database and the registry file. Everything
// in it is its owner's alone (folders 0700, files 0600, whatever the umask): the database
// holds every document and password hash, and people share an archive through the server.
#include "schema/workspace.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "schema/sqlite_connection.h"

namespace db::schema {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& file, const std::string& text) {
  auto tmp = file;
  tmp += ".new";
  fs::remove(tmp);
  write_private_file(tmp, text);
  fs::rename(tmp, file);
}

void private_folder(const fs::path& folder) {
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

std::string nelt_ini(const ServerDatabase* server) {
  std::string database = "file=" + std::string(kDatabaseFile) + "\n";
  if (server) {
    database = "servername=" + server->server + "\n";
    if (!server->port.empty()) database += "port=" + server->port + "\n";
    database += "database=" + server->database + "\n";
    if (!server->logid.empty()) database += "logid=" + server->logid + "\n";
    if (!server->dbparm.empty()) database += "dbparm=" + server->dbparm + "\n";
  }
  return "[application]\n"
         "bmcd=4\n"
         "dwmc=东方市档案馆\n"
         "zxtm=02\n"
         "zxthzm=档案管理系统\n"
         "\n"
         "[database]\n"
         "dbms=SYBASE\n" +
         database +
         "\n"
         "[xtgl]\n"
         "registry=" +
         std::string(kRegistryFile) + "\n";
}

// Each external program of the demo gets its temporary file in the workspace; where the
// program itself lives is left to the desktop's file associations.
std::string registry(const fs::path& dir,
                     const std::function<std::string(const std::string&)>& suffix_of) {
  std::string out = "; xtgl registry\n";
  for (const char* code : {"001", "002", "003"}) {
    std::string suffix = suffix_of(code);
    auto temp = dir / "temp" / ("temp" + std::string(code) + "." + suffix);
    out += "\n[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\" + std::string(code) + "]\n";
    out += "\"temp\"=\"" + reg_escape(temp.string()) + "\"\n";
  }
  return out;
}

}  // namespace

std::string reg_escape(std::string_view s) {
  std::string out;
  for (char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

namespace {

void fill_workspace(const fs::path& dir, const DemoPasswords& passwords,
                    const ServerDatabase* server) {
  private_folder(dir / "temp");
  auto abs = fs::absolute(dir).lexically_normal();
  std::string reg;
  if (server) {
    load_server_database(*server, Content::Demo, passwords);
    db::Transaction t("schema", db::Commit::Auto);
    point_at(t, *server);
    if (t.connect() != 0) throw std::runtime_error(t.SQLErrText);
    reg = registry(abs, [&](const std::string& code) {
      base::Str suffix;
      if (t.select_into("SELECT bzhzm FROM gw_bmwjlx WHERE wjlxdm = ?", {code}, suffix) < 0)
        throw std::runtime_error(t.SQLErrText);
      return suffix.is_null() ? std::string() : suffix.str();
    });
  } else {
    // A database without "nelt.ini" may hold someone's work; it is never replaced.
    if (fs::exists(dir / kDatabaseFile))
      throw std::runtime_error((dir / kDatabaseFile).string() +
                               " exists but nelt.ini does not; move the file away first");
    auto database = make_database(dir, Content::Demo, passwords, kDatabaseFile);
    SqliteConnection c(database, false);
    reg = registry(abs, [&](const std::string& code) {
      return c.text("SELECT bzhzm FROM gw_bmwjlx WHERE wjlxdm = ?", {code});
    });
  }
  write_file(dir / kRegistryFile, reg);
  write_file(dir / "nelt.ini", nelt_ini(server));
}

}  // namespace

bool make_workspace(const fs::path& dir, const DemoPasswords& passwords,
                    const ServerDatabase* server) {
  auto ini = dir / "nelt.ini";
  if (fs::exists(ini)) return false;
  // A failed attempt leaves no half workspace behind in a folder it made.
  const bool made_dir = !fs::exists(dir);
  try {
    // A folder that was there keeps its mode; it may be one the user shares on purpose.
    if (made_dir) private_folder(dir);
    fill_workspace(dir, passwords, server);
  } catch (...) {
    std::error_code ignored;
    if (made_dir) fs::remove_all(dir, ignored);
    throw;
  }
  return true;
}

}  // namespace db::schema
