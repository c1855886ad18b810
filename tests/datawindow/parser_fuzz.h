// The bodies of the parsers' fuzz runs, shared by the seeded mutation test and, where the
// compiler is clang, the libFuzzer target: each takes one text the whole way a definition or
// an expression goes, and aborts, saying why, when the engine answers what it never may.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Valid texts to start from, and the languages' tokens to insert.
const std::vector<std::string>& expression_seeds();
const std::vector<std::string>& syntax_seeds();
const std::vector<std::string>& pieces();

// Compiled by Find (both ways) and as a computed field, evaluated over a row of values and a
// row of nulls, and shown.
void expression(std::string_view text);
// Read as object syntax; what the reader takes is created, given a row, shown and written back.
void object_syntax(std::string_view text);

}  // namespace fuzz
