// xtgl-mkworkspace DIR [--server HOST --database NAME [--port P] [--logid USER] [--dbparm S]]:
// makes the demo workspace in DIR unless it exists; with --server its schema and demo data go
// into that server database (which must exist and hold none of the tables) and "nelt.ini"
// names it. The server password comes from libpq's password or service file, never from here.
// The administrator's password comes from XTGL_ADMIN_PASSWORD and the other demo user's from
// XTGL_USER_PASSWORD; a missing one is generated and printed here, once. Only hashes are
// stored.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "schema/tools/demo_passwords.h"
#include "schema/workspace.h"

int main(int argc, char** argv) {
  db::schema::ServerDatabase server;
  bool usage = argc < 2 || argc % 2 != 0;
  for (int i = 2; !usage && i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    std::string* to = opt == "--server"     ? &server.server
                      : opt == "--port"     ? &server.port
                      : opt == "--database" ? &server.database
                      : opt == "--logid"    ? &server.logid
                      : opt == "--dbparm"   ? &server.dbparm
                                            : nullptr;
    if (!to)
      usage = true;
    else
      *to = argv[i + 1];
  }
  if (!server.server.empty() && server.database.empty()) usage = true;
  if (usage) {
    std::fprintf(stderr,
                 "usage: xtgl-mkworkspace DIR [--server HOST --database NAME [--port P] "
                 "[--logid USER] [--dbparm SETTINGS]]\n");
    return 2;
  }
  try {
    const db::schema::ToolPasswords passwords = db::schema::tool_passwords();
    if (!db::schema::make_workspace(argv[1], passwords.pw,
                                    server.server.empty() ? nullptr : &server)) {
      std::printf("workspace %s exists; left as it is\n", argv[1]);
      return 0;
    }
    std::printf("workspace %s created\n", argv[1]);
    db::schema::print_generated(passwords);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xtgl-mkworkspace: %s\n", e.what());
    return 1;
  }
}
