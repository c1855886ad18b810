// The layer's one reading of SQL text: its tokens, and the few questions the layer asks of a
// statement before an engine runs it (its first word, whether it is transaction control,
// whether it only reads, where the first statement of a script ends). Literals, quoted names,
// dollar quotes and comments are single tokens, so no question is answered from inside one.
// Internal to the database library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/vocabulary.h"

namespace db {

struct SqlToken {
  // Space: blanks and comments.
  enum class Kind { Space, Word, Num, Str, QIdent, Param, Punct };
  Kind kind;
  std::string text;
  int depth = 0;  // parenthesis depth at the token ("(" and ")" carry the outer depth)
};

// The tokens of `sql`; joined, their texts give `sql` back byte for byte.
std::vector<SqlToken> tokenize(std::string_view sql, Dialect dialect);

// The first word of a statement, after blanks and comments; "" when something else comes
// first.
std::string_view first_word(std::string_view sql, Dialect dialect);

// Whether the statement is BEGIN, COMMIT, ROLLBACK, ... (START and ABORT are the server's own
// spellings of BEGIN and ROLLBACK), whatever comments come before it. On SQLite the server's
// reading counts too.
bool transaction_control(std::string_view sql, Dialect dialect);

// Whether a server statement writes nothing: a SELECT or VALUES, or a WITH whose text names no
// write anywhere, literals and comments included.
bool reads_only(std::string_view sql);

// The length of the first statement of a server script, its ';' included: quotes, comments,
// dollar quotes and a trigger's BEGIN ... END body are skipped over.
std::size_t statement_length(std::string_view sql);

// Whether `sql` holds more than blanks, comments and ';'.
bool has_statement(std::string_view sql);

}  // namespace db
