// The workspace fixture with the runtime: a scripted display, the suite's classes registered
// and the shared globals declared, on a fresh demo database.
#pragma once

#include "runtime/globals.h"
#include "runtime/testing/runtime_test.h"
#include "suite/globals.h"
#include "suite/register_suite.h"
#include "tests/suite/workspace_fixture.h"

namespace suite_test {

class RuntimeWorkspace : public WorkspaceOf<rt::testing::RuntimeTest> {
 protected:
  void SetUp() override {
    WorkspaceOf<rt::testing::RuntimeTest>::SetUp();
    suite::register_suite();
    suite::declare_globals();
  }
  void TearDown() override {
    WorkspaceOf<rt::testing::RuntimeTest>::TearDown();
    suite::declare_globals();
  }

  // The log-in user as the log-in leaves it; a null work class for gzfl nullptr.
  void log_in_as(const char* uname, const char* gzfl) {
    connect();
    rt::global("user_name") = base::Value(uname);
    rt::global("user_gzfl") = gzfl != nullptr ? base::Value(gzfl) : base::Value::null();
  }
};

}  // namespace suite_test
