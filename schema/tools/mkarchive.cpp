// xtgl-mkarchive DIR [CLASSIFICATIONS [DOCUMENTS]]: makes the demo workspace in DIR, as
// xtgl-mkworkspace does, and adds a generated archive to its database (by default 10,000
// classifications over five levels and 200,000 documents, 5,000 of them in one level-5
// classification), to try the program at the size of a real archive. A DIR that is a
// workspace already is left as it is.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "schema/archive.h"
#include "schema/tools/demo_passwords.h"
#include "schema/workspace.h"

namespace {

int32_t count(const char* arg) {
  char* end = nullptr;
  const long n = std::strtol(arg, &end, 10);
  if (end == arg || *end != '\0' || n < 0 || n > 100000000)
    throw std::runtime_error(std::string("not a count: ") + arg);
  return static_cast<int32_t>(n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: xtgl-mkarchive DIR [CLASSIFICATIONS [DOCUMENTS]]\n");
    return 2;
  }
  try {
    db::schema::ArchiveSize size;
    if (argc > 2) size.classifications = count(argv[2]);
    if (argc > 3) size.documents = count(argv[3]);
    if (size.listed > size.documents) size.listed = size.documents;
    const db::schema::ToolPasswords passwords = db::schema::tool_passwords();
    if (!db::schema::make_workspace(argv[1], passwords.pw)) {
      std::printf("workspace %s exists; left as it is\n", argv[1]);
      return 0;
    }
    const auto a =
        db::schema::add_archive(std::filesystem::path(argv[1]) / db::schema::kDatabaseFile, size);
    std::printf(
        "workspace %s created with %d classifications (%d, %d, %d, %d, %d by level), "
        "%d documents and %d users; classification %s lists %d documents\n",
        argv[1], size.classifications, a.per_level[0], a.per_level[1], a.per_level[2],
        a.per_level[3], a.per_level[4], a.documents, a.users, a.listed.c_str(), size.listed);
    db::schema::print_generated(passwords);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xtgl-mkarchive: %s\n", e.what());
    return 1;
  }
}
