// Running an external program with posix_spawn and waiting for it through the display, so
// the windows repaint meanwhile. No shell is involved, so nothing in the command line is
// interpreted beyond the split into arguments.
#include "runtime/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <utility>

#include "runtime/display.h"

extern char** environ;

namespace rt {

std::vector<std::string> split_command_line(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    if (s[i] == '"') {
      size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) close = s.size();
      out.emplace_back(s.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      size_t blank = s.find(' ', i);
      if (blank == std::string_view::npos) blank = s.size();
      out.emplace_back(s.substr(i, blank - i));
      i = blank;
    }
  }
  return out;
}

int32_t ProgramRunner::run_and_wait(const std::string& command_line) {
  std::vector<std::string> args = split_command_line(command_line);
  if (args.empty() || args[0].empty()) return -1;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int err = args[0].find('/') != std::string::npos
                ? posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                : posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (err != 0) return -1;
  // The display keeps the windows painted while the program runs; whatever wait is left
  // blocks here.
  int status = 0;
  bool ended = false;
  bool lost = false;
  display().wait_until([&] {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    ended = r == pid;
    lost = r < 0 && errno != EINTR;
    return ended || lost;
  });
  while (!ended && !lost) {
    const pid_t r = waitpid(pid, &status, 0);
    ended = r == pid;
    lost = r < 0 && errno != EINTR;
  }
  if (lost) return -1;
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    return code == 127 ? -1 : code;  // 127: the child could not execute the program
  }
  return -1;
}

namespace {
ProgramRunner g_real;
ProgramRunner* g_runner = nullptr;
}  // namespace

ProgramRunner& program_runner() { return g_runner != nullptr ? *g_runner : g_real; }

ProgramRunner* set_program_runner(ProgramRunner* runner) { return std::exchange(g_runner, runner); }

int32_t run_program(const std::string& command_line) {
  return program_runner().run_and_wait(command_line);
}

}  // namespace rt
