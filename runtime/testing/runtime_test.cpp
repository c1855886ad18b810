// The runtime test fixture.
#include "runtime/testing/runtime_test.h"

#include "runtime/application.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"

namespace rt::testing {

namespace {
// Gives each test a known message object, registry store and command line, and clears what the
// test left behind.
void reset_message() {
  message.StringParm = base::Str();
  message.DoubleParm = 0;
  message.set_reference(nullptr);
  message.set_reply(false);
  message.ReturnValue = 0;
}
}  // namespace

RuntimeTest::RuntimeTest() {
  set_registry(&registry_store);
  set_command_parm("");
  reset_message();
}

// The store is a member, so the runtime must drop its pointer to it.
RuntimeTest::~RuntimeTest() { set_registry(nullptr); }

void RuntimeTest::TearDown() {
  {
    // This Scope ends before instances are reset.
    Scope scope;
    WindowManager::get().close_all();
  }
  classes().reset_instances();
  globals().clear();
  reset_message();
}

}  // namespace rt::testing
