// The demo users' passwords for the tools that make a workspace: each from its environment
// variable (XTGL_ADMIN_PASSWORD, XTGL_USER_PASSWORD), or generated when that is missing or
// empty; a generated one is printed once, since only its hash is stored.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "password/password.h"
#include "schema/workspace.h"

namespace db::schema {

struct ToolPasswords {
  DemoPasswords pw;
  bool admin_generated = false, user_generated = false;
};

inline std::string from_env_or_new(const char* var, bool& generated) {
  const char* v = std::getenv(var);
  generated = v == nullptr || *v == '\0';
  return generated ? pw::generate_password() : std::string(v);
}

inline ToolPasswords tool_passwords() {
  ToolPasswords p;
  p.pw.admin = from_env_or_new("XTGL_ADMIN_PASSWORD", p.admin_generated);
  p.pw.user = from_env_or_new("XTGL_USER_PASSWORD", p.user_generated);
  return p;
}

// Prints the passwords that were generated.
inline void print_generated(const ToolPasswords& p) {
  if (p.admin_generated)
    std::printf("password of %s: %s (generated; shown only now, only its hash is stored)\n",
                std::string(kAdminUser).c_str(), p.pw.admin.c_str());
  if (p.user_generated)
    std::printf("password of %s: %s (generated; shown only now, only its hash is stored)\n",
                std::string(kDemoUser).c_str(), p.pw.user.c_str());
}

}  // namespace db::schema
