// Takes the command line as xtgl does, then prints it on the first line, followed by what the
// process list and a child process could still read: /proc/self/cmdline, /proc/self/environ
// and the variable itself.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/xtgl_main.h"

int main(int argc, char** argv) {
  const std::string line = xtgl_command_line(argc, argv);
  std::cout << line << '\n';
  for (const char* file : {"/proc/self/cmdline", "/proc/self/environ"}) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::cout << text.str() << '\n';
  }
  const char* left = std::getenv("XTGL_COMMAND_LINE");
  std::cout << (left != nullptr ? left : "") << '\n';
  return 0;
}
