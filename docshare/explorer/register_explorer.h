// Registers the explorer sheet w_explorer by name. Called once, before anything is opened by
// name, after docshare's functions are registered.
#pragma once

namespace docshare {

void register_explorer();

}  // namespace docshare
