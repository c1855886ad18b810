// Registers the document chooser w_explorer_nomid_xz by name. Called once, before anything
// is opened by name.
#pragma once

namespace docshare {

void register_chooser();

}  // namespace docshare
