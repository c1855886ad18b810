// The application object: create, open (with the command line), close and destroy, and
// the run they frame. run() ends when the open event ends with no window open, when the
// frame closes, when the last window closes or on Halt(). The system objects of the run
// are the message object (runtime/message.h), the transactions db::sqlca and db::execsql
// and the three objects below, created and released around the run in the runtime's order.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/object.h"

namespace rt {

class Application : public Object {
 public:
  Application();
  ~Application() override;

  std::string appname;
  std::string displayname;
  std::string toolbarframetitle;

  virtual int32_t create() { return 0; }
  virtual int32_t open(const std::string& commandline) {
    (void)commandline;
    return 0;
  }
  virtual int32_t close() { return 0; }
  virtual int32_t destroy() { return 0; }
};

// Placeholders for the runtime's remaining system objects; nothing in the system reads them.
class DynamicDescriptionArea : public Object {};
class DynamicStagingArea : public Object {};
class Error : public Object {
 public:
  int32_t Number = 0;
  std::string Text;
};

// Runs the application: create, open with the command line, the display's event loop while
// a window is open, then close and destroy. Answers 0. The command line is what
// CommandParm() answers during the run.
int32_t run(Application& app, const std::string& command_line);
// run() in two halves, for tests that act between them: start() runs create and open and
// answers whether the run goes on (a window is open and Halt was not called); finish()
// closes what is still open (without close queries), then runs close and destroy.
bool start(Application& app, const std::string& command_line);
void finish(Application& app);
// Whether a started run goes on: it ends when the last window or the frame closes.
bool running();

// The running application, or nullptr outside run().
Application* GetApplication();

// Ends the run at once: every window closes (without close queries) and the event loop
// ends. The script that calls it goes on to its own end, so it should return right after.
void Halt();

// The command line of the run ("" outside one); tests set it with set_command_parm().
std::string CommandParm();
void set_command_parm(std::string command_line);

}  // namespace rt
