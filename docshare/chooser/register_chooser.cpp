// The chooser's entry in the class registry.
#include "docshare/chooser/register_chooser.h"

#include "docshare/chooser/w_explorer_nomid_xz.h"
#include "runtime/class_registry.h"

namespace docshare {

void register_chooser() { rt::classes().add_window<w_explorer_nomid_xz>("w_explorer_nomid_xz"); }

}  // namespace docshare
