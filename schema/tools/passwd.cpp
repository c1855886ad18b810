// xtgl-passwd DATABASE NAME: stores a new password hash for the user with log-in name NAME.
// The password comes from XTGL_PASSWORD or is asked twice on the terminal without echo; it
// is never taken from the command line, where other users of the machine could read it.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "schema/schema.h"

namespace {

// Reads one line from the terminal with echo off; false at end of input.
bool ask(const char* prompt, std::string& out) {
  std::fprintf(stderr, "%s", prompt);
  termios old{};
  bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty) {
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  bool ok = static_cast<bool>(std::getline(std::cin, out));
  if (tty) tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
  std::fprintf(stderr, "\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: xtgl-passwd DATABASE NAME   (password from XTGL_PASSWORD or asked)\n");
    return 2;
  }
  std::string pw;
  if (const char* v = std::getenv("XTGL_PASSWORD"); v != nullptr && *v != '\0') {
    pw = v;
  } else {
    std::string again;
    if (!ask("new password: ", pw) || !ask("again: ", again)) return 1;
    if (pw != again) {
      std::fprintf(stderr, "xtgl-passwd: the two entries differ; nothing changed\n");
      return 1;
    }
  }
  if (pw.empty()) {
    std::fprintf(stderr, "xtgl-passwd: an empty password is not stored\n");
    return 1;
  }
  try {
    if (!db::schema::set_password(argv[1], argv[2], pw)) {
      std::fprintf(stderr, "xtgl-passwd: no user %s in %s\n", argv[2], argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xtgl-passwd: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "password of %s changed\n", argv[2]);
  return 0;
}
