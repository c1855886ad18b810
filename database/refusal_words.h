// The layer's refusals in the users' words: a sentence of ours naming the column by the words
// its headings use (one table here: table and column to words; the column's own name where no
// heading names it), and the layer's own text after it.
// Internal to the database library.
#pragma once

#include <string>
#include <string_view>

namespace db {

// The words that name column `column` of `table`; the column's own name where none are given.
std::string column_words(std::string_view table, std::string_view column);

// A text value holding a NUL byte, bound for column `column` of `table` ("" when the value goes
// to no known column), refused before the engine sees it.
std::string nul_refusal(std::string_view table, std::string_view column);

}  // namespace db
