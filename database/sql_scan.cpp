// The layer's reading of SQL text; see sql_scan.h.
#include "database/sql_scan.h"

#include <algorithm>
#include <cctype>

#include "base/ascii.h"

namespace db {
namespace {

// SQLite's rule for a word in SQL text, wider than the names of our own (base::ident_char):
// a byte of a non-ASCII character and, after the start, '$' belong to the word.
bool sql_word_start(char c) {
  return base::ident_start(c) || static_cast<unsigned char>(c) >= 0x80;
}
bool sql_word_char(char c) { return sql_word_start(c) || base::ident_char(c) || c == '$'; }

// The length of the dollar-quote tag ("$$" or "$name$") at s[i], or 0 when there is none.
size_t dollar_tag(std::string_view s, size_t i) {
  size_t j = i + 1;
  if (j < s.size() && base::ident_start(s[j]))
    while (j < s.size() && base::ident_char(s[j])) ++j;
  return j < s.size() && s[j] == '$' ? j + 1 - i : 0;
}

// Where the block comment that begins at s[i] ends: the server nests them, SQLite ends one at
// its first "*/". An unterminated comment runs to the end.
size_t block_comment_end(std::string_view s, size_t i, Dialect dialect) {
  int depth = 0;
  while (i < s.size()) {
    if (s.substr(i, 2) == "/*" && (depth == 0 || dialect == Dialect::server)) {
      ++depth;
      i += 2;
    } else if (s.substr(i, 2) == "*/") {
      i += 2;
      if (--depth == 0) return i;
    } else {
      ++i;
    }
  }
  return s.size();
}

struct Piece {
  SqlToken::Kind kind = SqlToken::Kind::Space;
  std::string_view text;
  int depth = 0;
};

// The tokens of a text one at a time, without copying them.
class Scanner {
 public:
  Scanner(std::string_view s, Dialect dialect) : s_(s), dialect_(dialect) {}

  // The next token; false at the end.
  bool next(Piece& p) {
    if (i_ >= s_.size()) return false;
    const size_t from = i_;
    p.kind = read();
    p.text = s_.substr(from, i_ - from);
    p.depth = depth_;
    if (p.kind == SqlToken::Kind::Punct) {
      if (p.text == ")") p.depth = --depth_;
      if (p.text == "(") ++depth_;
    }
    return true;
  }

  // The next token that is not blanks or a comment; false at the end.
  bool next_significant(Piece& p) {
    while (next(p))
      if (p.kind != SqlToken::Kind::Space) return true;
    return false;
  }

  // Where the text read so far ends.
  size_t offset() const { return i_; }

 private:
  // Reads the token at i_ and answers its kind.
  SqlToken::Kind read() {
    using T = SqlToken::Kind;
    const std::string_view s = s_;
    const size_t n = s.size();
    size_t& i = i_;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) {
      while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      return T::Space;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      // The server ends a line comment at a carriage return too; SQLite at a line feed only.
      i = std::min(n, s.find_first_of(dialect_ == Dialect::server ? "\n\r" : "\n", i));
      return T::Space;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i = block_comment_end(s, i, dialect_);
      return T::Space;
    }
    // Backticks and brackets quote a name on SQLite only; the server reads them as punctuation
    // (an array's subscript), so a literal inside one is a literal there.
    if (c == '\'' || c == '"' || (dialect_ == Dialect::sqlite && (c == '`' || c == '['))) {
      const char close = c == '[' ? ']' : static_cast<char>(c);
      ++i;
      while (i < n) {
        if (s[i] == close) {
          if (close != ']' && i + 1 < n && s[i + 1] == close) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      return c == '\'' ? T::Str : T::QIdent;
    }
    if (sql_word_start(s[i])) {
      while (i < n && sql_word_char(s[i])) ++i;
      return T::Word;
    }
    if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit((unsigned char)s[i + 1]))) {
      while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      return T::Num;
    }
    if (const size_t tag = c == '$' ? dollar_tag(s, i) : 0; tag > 0) {
      // A dollar-quoted text (a server function's body) is one literal.
      const auto end = s.find(s.substr(i, tag), i + tag);
      i = end == std::string_view::npos ? n : end + tag;
      return T::Str;
    }
    if (c == '?' || c == ':' || c == '@' || c == '$') {
      ++i;
      while (i < n && sql_word_char(s[i])) ++i;
      return T::Param;
    }
    static const char* twos[] = {"<>", "!=", "<=", ">=", "==", "||", "<<", ">>"};
    const size_t from = i;
    i += 1;
    for (auto* t : twos) {
      if (s.substr(from, 2) == t) {
        i = from + 2;
        break;
      }
    }
    return T::Punct;
  }

  std::string_view s_;
  Dialect dialect_;
  size_t i_ = 0;
  int depth_ = 0;
};

bool is_control_word(std::string_view w) {
  for (const char* k :
       {"begin", "commit", "end", "rollback", "savepoint", "release", "start", "abort"})
    if (base::iequal(w, k)) return true;
  return false;
}

// Whether `text` holds one of the write words as a word of its own, by ASCII word bounds:
// "x$insert" and "'update'" hold one, "inserted" does not.
bool names_write(std::string_view text) {
  auto bound = [&](size_t at) {
    return at >= text.size() ||
           !(std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_');
  };
  for (std::string_view w : {"insert", "update", "delete", "merge"}) {
    for (size_t i = 0; i + w.size() <= text.size(); ++i) {
      if ((i == 0 || bound(i - 1)) && base::iequal(text.substr(i, w.size()), w) &&
          bound(i + w.size()))
        return true;
    }
  }
  return false;
}

}  // namespace

std::vector<SqlToken> tokenize(std::string_view sql, Dialect dialect) {
  std::vector<SqlToken> out;
  Scanner scan(sql, dialect);
  for (Piece p; scan.next(p);) out.push_back(SqlToken{p.kind, std::string(p.text), p.depth});
  return out;
}

std::string_view first_word(std::string_view sql, Dialect dialect) {
  Scanner scan(sql, dialect);
  Piece p;
  if (!scan.next_significant(p) || p.kind != SqlToken::Kind::Word) return {};
  return p.text;
}

bool transaction_control(std::string_view sql, Dialect dialect) {
  // SQLite runs what its own reading finds first. What the server's reading finds, where a
  // carriage return ends a line comment too, is refused there as well: to a reader it stands
  // on a line of its own.
  return is_control_word(first_word(sql, dialect)) ||
         (dialect == Dialect::sqlite && is_control_word(first_word(sql, Dialect::server)));
}

bool reads_only(std::string_view sql) {
  Scanner scan(sql, Dialect::server);
  Piece p;
  while (scan.next_significant(p) && p.kind == SqlToken::Kind::Punct && p.text == "(") {
  }
  if (p.kind != SqlToken::Kind::Word) return false;
  if (base::iequal(p.text, "select") || base::iequal(p.text, "values")) return true;
  if (!base::iequal(p.text, "with")) return false;
  // Cautious: a write word anywhere, a literal's or a comment's included, means it writes.
  Scanner all(sql, Dialect::server);
  while (all.next(p))
    if (names_write(p.text)) return false;
  return true;
}

std::size_t statement_length(std::string_view sql) {
  Scanner scan(sql, Dialect::server);
  Piece p;
  // A trigger's body holds statements of its own, each ended by ';'.
  const bool trigger = scan.next_significant(p) && base::iequal(p.text, "create") &&
                       scan.next_significant(p) && base::iequal(p.text, "trigger");
  Scanner all(sql, Dialect::server);
  bool in_body = false;
  while (all.next(p)) {
    if (p.kind == SqlToken::Kind::Word && trigger) {
      if (base::iequal(p.text, "begin")) in_body = true;
      if (base::iequal(p.text, "end")) in_body = false;
    }
    if (p.kind == SqlToken::Kind::Punct && p.text == ";" && !in_body) return all.offset();
  }
  return sql.size();
}

bool has_statement(std::string_view sql) {
  Scanner scan(sql, Dialect::server);
  for (Piece p; scan.next_significant(p);)
    if (!(p.kind == SqlToken::Kind::Punct && p.text == ";")) return true;
  return false;
}

}  // namespace db
