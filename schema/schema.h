// Database files made from the schema: every table the system and the suite stand-ins use,
// optionally filled with the demo data. Tests of every library make their fresh database
// with make_database; the workspace tool makes the demo's.
// Invariants: a made file is complete or absent (it is built under a temporary name and
// renamed at the end); no password is written in the clear, only its salted hash.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "database/transaction.h"

namespace db::schema {

enum class Content { Tables, Demo };

// The log-in names of the demo's two users: the administrator (work class "manager") and a
// user who is not.
inline constexpr std::string_view kAdminUser = "admin";
inline constexpr std::string_view kDemoUser = "zhangli";

struct DemoPasswords {
  std::string admin;
  std::string user;
};

// The SQL that creates every table, in creation order.
std::string tables_sql();

// Makes `folder`/`file_name` (creating the folder when needed) from the schema, with the demo
// data when `content` is demo, its users' hashes made from `passwords`, which must then both be
// given: no demo user logs in with an empty password. Refuses to replace an existing file.
// The file is private to its owner (0600 whatever the umask), and so are the engine's journal
// files, which take its mode. Answers the file's path; throws std::runtime_error with the
// reason on failure.
std::filesystem::path make_database(const std::filesystem::path& folder,
                                    Content content = Content::Tables,
                                    const DemoPasswords& passwords = {},
                                    const std::string& file_name = "xtgl.db");

// Creates `file`, which must not exist, only its owner may read and write (0600 whatever the
// umask, never through a link), holding `text`. Throws std::runtime_error on failure.
void write_private_file(const std::filesystem::path& file, std::string_view text);

// A database on a shared server, reached as the log-in reaches it.
struct ServerDatabase {
  std::string server;    // host, or the folder of the server's socket
  std::string port;      // "" for libpq's default
  std::string database;  // the database's name
  std::string logid;     // "" for libpq's default
  std::string dbparm;    // further libpq settings
};

// Points `t` at `where` (not connected yet).
void point_at(db::Transaction& t, const ServerDatabase& where);

// Creates the tables of the schema, in the server's form, and with `content` demo the demo
// data, in the server database `where`, which must hold none of them yet. Throws
// std::runtime_error with the reason on failure; nothing stays written then.
void load_server_database(const ServerDatabase& where, Content content = Content::Tables,
                          const DemoPasswords& passwords = {});

// Stores a new salted hash of `password` for the user whose log-in name is `uname`.
// Answers false when there is no such user; throws on a database failure.
bool set_password(const std::filesystem::path& database, std::string_view uname,
                  std::string_view password);

}  // namespace db::schema
