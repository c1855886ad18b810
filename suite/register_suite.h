// Registers everything the suite's base library carries by name: its windows, menus, global
// functions and DataWindow objects. The executable and the test fixtures call it once (through
// the register function of a library above, which calls it first) before anything is opened
// by name.
#pragma once

namespace suite {

void register_suite();

}  // namespace suite
