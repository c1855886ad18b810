// Splits the object syntax and Modify strings into words, quoted values and '='. Quoted values
// are unescaped here (tilde rules, and a doubled quote for one), so whatever a quote holds is data:
// a quote, TAB, '=' or a newline inside it never ends a value or starts a property. Internal to the
// engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct Token {
  enum Kind { Word, Quoted, Equals, Open, Close } kind = Word;
  std::string text;
  int line = 1;
  // The token begins a line at its first column (a new statement in the object syntax).
  bool line_start = false;
};

class Lexer {
 public:
  // `parens` (Modify strings): '(' and ')' are tokens of their own, and a written ~t, ~n or
  // ~r outside quotes separates like a blank.
  // Lines whose first non-blank character is '#' are skipped when `comments` is set.
  static bool tokenize(std::string_view text, std::vector<Token>& out, std::string& error,
                       bool comments = false, bool parens = false);
  // The tilde-escaped, single-quoted form of a value.
  static std::string quote(std::string_view value);
};

}  // namespace dw
