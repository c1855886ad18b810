// The explorer's entry in the class registry.
#include "docshare/explorer/register_explorer.h"

#include "docshare/explorer/w_explorer.h"
#include "runtime/class_registry.h"

namespace docshare {

void register_explorer() { rt::classes().add_window<w_explorer>("w_explorer"); }

}  // namespace docshare
