// The demo workspace: the folder the program runs in, holding "nelt.ini", the database made
// from the schema with the demo data, the registry store file and the folder of the external
// programs' temporary files.
// Invariant: "nelt.ini" is written last, so a folder that has it is a complete workspace and a
// folder without it can be made again.
#pragma once

#include <filesystem>

#include "schema/schema.h"

namespace db::schema {

// The names, relative to the workspace, that "nelt.ini" gives: [database] file and
// [xtgl] registry.
inline constexpr const char* kDatabaseFile = "xtgl.db";
inline constexpr const char* kRegistryFile = "xtgl.reg";

// Makes the workspace in `dir` unless its "nelt.ini" exists. Answers whether it made it;
// throws std::runtime_error with the reason on failure. With `server`, the schema and the demo
// data go into that server database (which must hold none of the tables yet) and "nelt.ini"
// names it in place of a file.
bool make_workspace(const std::filesystem::path& dir, const DemoPasswords& passwords,
                    const ServerDatabase* server = nullptr);

// A registry file text: `"` and `\` in a name or value are escaped with a backslash.
std::string reg_escape(std::string_view s);

}  // namespace db::schema
