// Starting an external program and waiting for it to end. The command line is "the quoted
// program, one blank, the quoted file": it is split into arguments (a double-quoted token
// without its quotes, otherwise the text up to the next blank) and the first is executed
// with the rest as its arguments, never through a shell. Tests install a runner of their
// own that records the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

std::vector<std::string> split_command_line(std::string_view command_line);

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Starts the program and waits for it to end through display().wait_until(). Answers its
  // exit status (0 and up), or -1 when it could not be started (empty command, no such
  // program, not executable).
  virtual int32_t run_and_wait(const std::string& command_line);
};

// The runner in use; a real one until set_program_runner() installs another (not owned;
// nullptr restores the real one). Answers the previous one.
ProgramRunner& program_runner();
ProgramRunner* set_program_runner(ProgramRunner* runner);

// Shorthand: program_runner().run_and_wait(command_line).
int32_t run_program(const std::string& command_line);

}  // namespace rt
