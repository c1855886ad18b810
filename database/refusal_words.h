// The layer's refusals in the users' words. Each kind of refusal a user can meet gets a
// sentence of ours naming the column by the words its headings use (one table here: table and
// column to words; the column's own name where no heading names it), and the engine's own text
// follows it, so a window's box says what went wrong and the text still says exactly what the
// engine refused. Both engines report the same kinds with the same texts (engine.h), so the
// words read the same on both.
// Internal to the database library.
#pragma once

#include <string>
#include <string_view>

namespace db {

// What kind of refusal an engine's failure is; `none` for any other failure, whose text stays
// as the engine gives it.
enum class Refusal {
  none,
  duplicate,  // a key or unique value that another row holds
  missing,    // no value where one is required
  too_long,   // a value wider than its column (a failed width check)
  check,      // a failed check
  held,       // a row another session holds or changed meanwhile
  timeout,    // waited for another session too long
  lost,       // the connection to the server is gone
  full,       // the disk is full
  read_only,  // the database cannot be written
};

// The words that name column `column` of `table`; the column's own name where none are given.
std::string column_words(std::string_view table, std::string_view column);

// `engine_text`, the engine's text of a failure of kind `kind` in a statement on `table` ("" when
// unknown), with our words before it; as it is for Refusal::none.
std::string worded_refusal(Refusal kind, std::string_view table, const std::string& engine_text);

// A text value holding a NUL byte, bound for column `column` of `table` ("" when the value goes
// to no known column), refused before the engine sees it.
std::string nul_refusal(std::string_view table, std::string_view column);

}  // namespace db
