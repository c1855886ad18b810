// xtgl-mkarchive DIR [CLASSIFICATIONS [DOCUMENTS]]: makes the demo workspace in DIR, as
// xtgl-mkworkspace does, and adds a generated archive to its database (by default 10,000
// classifications over five levels and 200,000 documents, 5,000 of them in one level-5
// classification), to try the program at the size of a real archive. A DIR that is a
// workspace already is left as it is.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "password/password.h"
#include "schema/archive.h"
#include "schema/workspace.h"

namespace {

std::string from_env_or_new(const char* var, bool& generated) {
  const char* v = std::getenv(var);
  generated = v == nullptr || *v == '\0';
  return generated ? pw::generate_password() : std::string(v);
}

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
    bool admin_new = false, user_new = false;
    db::schema::DemoPasswords pw;
    pw.admin = from_env_or_new("XTGL_ADMIN_PASSWORD", admin_new);
    pw.user = from_env_or_new("XTGL_USER_PASSWORD", user_new);
    if (!db::schema::make_workspace(argv[1], pw)) {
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
    if (admin_new)
      std::printf("password of %s: %s (generated; shown only now, only its hash is stored)\n",
                  std::string(db::schema::kAdminUser).c_str(), pw.admin.c_str());
    if (user_new)
      std::printf("password of %s: %s (generated; shown only now, only its hash is stored)\n",
                  std::string(db::schema::kDemoUser).c_str(), pw.user.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xtgl-mkarchive: %s\n", e.what());
    return 1;
  }
}
