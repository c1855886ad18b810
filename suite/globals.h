// The globals that the application object declares: the one context that the system and the
// suite's base library share for the whole run. Globals that hold a value (strings, numbers)
// are declared here, once, in the runtime's globals and read and written by name there,
// rt::global("user_gzfl"); a name not declared here is refused. The ones that hold objects are
// the variables below.
//
// Invariant: declare_globals() gives every value global its declared kind and start value
// ("" for strings, 0 for numbers, str_regkey its declared key), so a reader never meets a
// global that was not declared.
#pragma once

#include <vector>

#include "suite/sheetwin_var.h"

namespace rt {
class Application;
class Menu;
class Object;
class Window;
}  // namespace rt
namespace db {
class Transaction;
}

namespace suite {

extern rt::Application* app;  // the application object, from its open event on
extern rt::Window* win_ins;   // the frame opened by the start-up
extern std::vector<rt::Window*> sheetwin;
extern std::vector<sheetwin_var> vsheetwin;
extern rt::Menu* m_id;  // the frame's menu, from the frame's open event on
extern rt::Menu* m_sheet_id;
extern db::Transaction* dyn_sql;  // never created
extern rt::Object* ge_environment;

// The declared value of str_regkey.
inline constexpr const char* kRegKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\";

// Declares every global with its declared value, and clears the object globals.
void declare_globals();

}  // namespace suite
