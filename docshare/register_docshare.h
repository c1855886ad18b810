// Registers everything the shared document library carries by name, every folder of it, after
// the suite's: the windows, records, global functions and DataWindow objects that both
// libraries and other modules of the suite reach by name. The executable and the test fixtures
// call it once before anything is opened by name.
#pragma once

namespace docshare {

void register_docshare();

}  // namespace docshare
