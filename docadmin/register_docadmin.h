// Registers everything the administration module carries by name, every folder of it, after
// docshare's and the suite's: the shell's windows and menu and the DataWindow objects. The
// entry point and the test fixtures call it once before anything is opened by name.
#pragma once

void register_docadmin();
