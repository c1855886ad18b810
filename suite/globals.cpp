// Declaration of the shared globals; see globals.h.
#include "suite/globals.h"

#include <cstdint>

#include "runtime/globals.h"

namespace suite {

// These pointers own nothing: declare_globals() drops them without deleting what they point to.
rt::Application* app = nullptr;
rt::Window* win_ins = nullptr;
std::vector<rt::Window*> sheetwin;
std::vector<sheetwin_var> vsheetwin;
rt::Menu* m_id = nullptr;
rt::Menu* m_sheet_id = nullptr;
db::Transaction* dyn_sql = nullptr;
rt::Object* ge_environment = nullptr;

// Also resets the object globals, so pointers left from an earlier run are not met after a new
// declaration.
void declare_globals() {
  static const char* const strings[] = {
      "zxtm",    "zxthzm",   "user_name",       "user_pass", "user_bmbm", "user_gzfl", "user_hzm",
      "db_env",  "ini_file", "win_type",        "mkm",       "ckm",       "mkhzm",     "dwmcc",
      "toolkey", "ztbm",     "window_openning", "ckqxbl",    "djlx"};
  rt::Globals& g = rt::globals();
  for (const char* name : strings) g.declare(name, base::Value(std::string()));
  for (const char* name : {"sheetwin_idx", "sheetwin_max", "bmjs_max", "bmcd"}) {
    // The C++ type of the start value sets the global's kind, so int16_t is spelled out; a bare 0
    // would be an int.
    g.declare(name, base::Value(int16_t{0}));
  }
  g.declare("aa1", base::Value(base::Decimal{}));
  // Wrapped in std::string so that it is declared as the same kind as the names above.
  g.declare("str_regkey", base::Value(std::string(kRegKey)));
  app = nullptr;
  win_ins = nullptr;
  sheetwin.clear();
  vsheetwin.clear();
  m_id = nullptr;
  m_sheet_id = nullptr;
  dyn_sql = nullptr;
  ge_environment = nullptr;
}

}  // namespace suite
