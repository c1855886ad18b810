// A database file looked at before anything connects to it, and without writing to it: may
// this process write it and the folder it lies in, and which tables does it lack. A file
// that is not the program's (an empty one, another program's) is then refused as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

// "" when this process may write `file` and its folder (the engine makes its journal files
// beside it); otherwise which of them cannot be written and what to change.
std::string write_problem(const std::string& file);

// The names of `wanted` that `file` holds no table of, read through a read-only connection.
// Answers false, with the engine's text in `error`, when it cannot be read as a database.
bool missing_tables(const std::string& file, const std::vector<std::string_view>& wanted,
                    std::vector<std::string>& missing, std::string& error);

}  // namespace db
