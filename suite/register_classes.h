// Registers the suite's windows, menus and global functions by name with the runtime; the
// executable and the tests call it once before anything is opened by name.
#pragma once

namespace suite {

void register_classes();

}  // namespace suite
