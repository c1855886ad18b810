// The shell's tests run on the suite's runtime workspace with docadmin's classes registered
// and a "nelt.ini" that names the test's demo database; start() runs the application object's
// create and open events with a command line, as the runtime does at start-up.
#pragma once

#include <memory>
#include <string>

#include "docadmin/appshell/xtgl.h"
#include "docadmin/register_docadmin.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
#include "tests/suite/runtime_workspace.h"

namespace shell_test {

inline const char* kApplication =
    "[application]\nbmcd=3\ndwmc=示范单位\nzxtm=xtgl\nzxthzm=文档管理\n";

class Shell : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    register_docadmin();
  }
  void TearDown() override {
    RuntimeWorkspace::TearDown();
    app.reset();
  }

  void start(const std::string& command_line) {
    app = std::make_unique<xtgl>();
    rt::set_command_parm(command_line);
    rt::Scope scope;
    app->create();
    app->open(command_line);
  }
  // The shell's "nelt.ini".
  std::string ini() const {
    return std::string(kApplication) + "[database]\ndbms=SYBASE\n" + database_keys();
  }
  void start_as_admin() {
    write_ini(ini());
    start("admin " + test_support::test_passwords().admin);
  }
  void start_as_user() {
    write_ini(ini());
    start("zhangli " + test_support::test_passwords().user);
  }
  std::string global(const char* name) { return rt::global(name).as_str().str(); }
  const std::vector<rt::Window*>& open_windows() { return rt::WindowManager::get().open_windows(); }

  std::unique_ptr<xtgl> app;
};

}  // namespace shell_test
