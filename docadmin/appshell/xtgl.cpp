// The application object and its start-up; see xtgl.h.
#include "docadmin/appshell/xtgl.h"

#include <cstring>
#include <string>

#include "base/convert.h"
#include "base/text.h"
#include "runtime/globals.h"
#include "runtime/profile.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/login.h"

namespace {

// Starts the application in a fixed order: create makes the system objects, open fills the shared
// globals from the ini file, splits the command line into user and password and picks the log-in,
// and after_login turns its answer into a window or a message. The globals carry the state between
// these steps and to the rest of the suite, so each must be set before the step that reads it.
base::Value& g(const char* name) { return rt::global(name); }
base::Str gs(const char* name) { return rt::global(name).as_str(); }

// Needs the global ini_file set beforehand. A missing key comes back as empty text, which open
// uses as its error test.
std::string read_ini(const char* section, const char* key) {
  return rt::ProfileString(gs("ini_file").str(), section, key, "");
}

}  // namespace

xtgl::xtgl() = default;
xtgl::~xtgl() = default;

int32_t xtgl::create() {
  // Set before open runs, which copies it into the global mkm.
  appname = "xtgl";
  // message, sqlca and execsql are the runtime's and the database layer's own objects.
  sqlda = std::make_unique<rt::DynamicDescriptionArea>();
  sqlsa = std::make_unique<rt::DynamicStagingArea>();
  error = std::make_unique<rt::Error>();
  return 0;
}

int32_t xtgl::destroy() {
  sqlda.reset();
  sqlsa.reset();
  error.reset();
  return 0;
}

int32_t xtgl::open(const std::string& commandline) {
  (void)commandline;  // the command line is read through the runtime, as it always was

  suite::declare_globals();
  g("ini_file") = base::Value(std::string("nelt.ini"));
  g("bmcd") = base::Value(base::Integer(base::Str(read_ini("application", "bmcd"))));
  g("dwmcc") = base::Value(read_ini("application", "dwmc"));
  // Upper case because the comparisons below are exact: "odbc" in the file must become "ODBC" to
  // reach its log-in.
  g("db_env") = base::Value(base::Upper(base::Str(read_ini("database", "dbms"))));
  g("zxtm") = base::Value(read_ini("application", "zxtm"));
  g("zxthzm") = base::Value(read_ini("application", "zxthzm"));

  if (gs("zxtm").empty()) {
    rt::MessageBox("错误", "该程序初始化文件出错！！！", rt::Icon::StopSign);
    rt::Halt();
    return 0;
  }
  // A longer name that contains SYBASE is cut down to that word, so the equality test before the
  // log-in matches.
  if (base::Pos(gs("db_env"), "SYBASE") > 0) g("db_env") = base::Value(std::string("SYBASE"));

  g("win_type") = base::Value(std::string("w_xtgl_mid"));
  g("mkm") = base::Value(appname);
  g("toolkey") = base::Value(std::string("00"));
  g("sheetwin_max") = base::Value(int16_t{0});
  suite::app = this;
  g("ztbm") = base::Value(std::string("01"));
  g("djlx") = base::Value(std::string("w"));
  g("bmjs_max") = base::Value(int16_t{6});
  toolbarframetitle = "系统工具栏";

  // The command line holds the password. Only user_pass and the runtime's CommandParm() keep
  // it: the copy parsed here is wiped, and the password goes into user_pass without another.
  std::string line = rt::CommandParm();
  // The destructor wipes the text on every way out, early returns included. Growing or reassigning
  // line after this point could leave an unwiped buffer behind.
  struct Wiped {
    std::string& s;
    ~Wiped() { explicit_bzero(s.data(), s.size()); }
  } wiped{line};
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    opened_window_ = rt::Open("w_yfjc_comm1") == 1;
    return 0;
  }
  // One past the last non-blank. For "  ann pw " first is 2, blank 5 and end 8, giving the name
  // "ann" and the password "pw". With "ann " blank and end are both 3, so the password counts as
  // missing. Blanks inside the password are kept.
  const size_t end = line.find_last_not_of(' ') + 1;
  const size_t blank = line.find(' ', first);
  if (blank == std::string::npos || blank >= end) {
    rt::MessageBox("错误", "应用程序启动参数错1", rt::Icon::StopSign);
    return 0;
  }
  g("user_name") = base::Value(line.substr(first, blank - first));
  g("user_pass") = base::Value(line.substr(blank + 1, end - blank - 1));

  if (gs("db_env") == "SYBASE") after_login(suite::login_syb());
  if (gs("db_env") == "ODBC") after_login(suite::login_odbc());
  return 0;
}

void xtgl::after_login(int16_t result) {
  switch (result) {
    case 0:
      opened_window_ = rt::Open(suite::win_ins, gs("win_type").str()) == 1;
      break;
    case -2:
      rt::MessageBox("错误", "用户名或口令参数错");
      break;
    case -3:
      rt::MessageBox("错误", "您没有使用本程序权限");
      break;
    // Other answers show nothing here; opened_window_ stays false.
    default:
      break;
  }
}
