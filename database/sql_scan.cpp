// The layer's reading of SQL text; see sql_scan.h.
#include "database/sql_scan.h"

#include <cctype>
#include <regex>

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

}  // namespace

std::vector<SqlToken> tokenize(std::string_view s, Dialect) {
  using T = SqlToken::Kind;
  std::vector<SqlToken> out;
  size_t i = 0, n = s.size();
  int depth = 0;
  auto push = [&](T t, size_t from) {
    out.push_back(SqlToken{t, std::string(s.substr(from, i - from)), depth});
  };
  while (i < n) {
    size_t from = i;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) {
      while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      push(T::Space, from);
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      push(T::Space, from);
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      auto end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
      push(T::Space, from);
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      char close = c == '[' ? ']' : static_cast<char>(c);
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
      push(c == '\'' ? T::Str : T::QIdent, from);
    } else if (sql_word_start(s[i])) {
      while (i < n && sql_word_char(s[i])) ++i;
      push(T::Word, from);
    } else if (std::isdigit(c) ||
               (c == '.' && i + 1 < n && std::isdigit((unsigned char)s[i + 1]))) {
      while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      push(T::Num, from);
    } else if (c == '$' && dollar_tag(s, i) > 0) {
      // A dollar-quoted text (a server function's body) is one literal.
      const size_t tag = dollar_tag(s, i);
      const auto end = s.find(s.substr(i, tag), i + tag);
      i = end == std::string_view::npos ? n : end + tag;
      push(T::Str, from);
    } else if (c == '?' || c == ':' || c == '@' || c == '$') {
      ++i;
      while (i < n && sql_word_char(s[i])) ++i;
      push(T::Param, from);
    } else {
      static const char* twos[] = {"<>", "!=", "<=", ">=", "==", "||", "<<", ">>"};
      i += 1;
      for (auto* t : twos) {
        if (s.substr(from, 2) == t) {
          i = from + 2;
          break;
        }
      }
      if (c == ')') --depth;
      push(T::Punct, from);
      if (c == '(') ++depth;
    }
  }
  return out;
}

namespace {

// Whether `s` begins with the word `w`, after blanks, comments and opening parentheses.
bool starts_word(std::string_view s, std::string_view w) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '(') {
      ++i;
    } else if (s.substr(i, 2) == "--") {
      i = std::min(s.size(), s.find('\n', i));
    } else if (s.substr(i, 2) == "/*") {
      const auto e = s.find("*/", i + 2);
      i = e == std::string_view::npos ? s.size() : e + 2;
    } else {
      break;
    }
  }
  return s.size() >= i + w.size() && base::iequal(s.substr(i, w.size()), w) &&
         (s.size() == i + w.size() || !base::ident_char(s[i + w.size()]));
}

}  // namespace

// A line comment ends at a line break (either kind: the server ends it at a carriage return
// too), and the server nests block comments where SQLite ends one at its first "*/". An
// unterminated comment runs to the end.
std::string_view first_word(std::string_view sql, Dialect dialect) {
  size_t i = 0;
  for (;;) {
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    if (sql.substr(i, 2) == "--") {
      i = sql.find_first_of("\n\r", i);
    } else if (sql.substr(i, 2) == "/*") {
      int depth = 1;
      i += 2;
      while (i < sql.size() && depth > 0) {
        if (sql.substr(i, 2) == "*/") {
          --depth;
          i += 2;
        } else if (dialect == Dialect::server && sql.substr(i, 2) == "/*") {
          ++depth;
          i += 2;
        } else {
          ++i;
        }
      }
    } else {
      break;
    }
    if (i >= sql.size()) return {};
  }
  size_t j = i;
  while (j < sql.size() && base::ident_char(sql[j])) ++j;
  return sql.substr(i, j - i);
}

bool transaction_control(std::string_view sql, Dialect dialect) {
  const std::string_view w = first_word(sql, dialect);
  for (const char* k :
       {"begin", "commit", "end", "rollback", "savepoint", "release", "start", "abort"})
    if (base::iequal(w, k)) return true;
  return false;
}

bool reads_only(std::string_view sql) {
  if (starts_word(sql, "select") || starts_word(sql, "values")) return true;
  if (!starts_word(sql, "with")) return false;
  static const std::regex write(R"(\b(insert|update|delete|merge)\b)", std::regex::icase);
  return !std::regex_search(sql.begin(), sql.end(), write);
}

}  // namespace db
