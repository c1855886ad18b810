// Registers the application shell's windows and menu by name with the runtime.
#pragma once

void register_appshell();
