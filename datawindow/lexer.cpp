// Tokenizer for the object syntax and Modify strings; see lexer.h.
#include "datawindow/lexer.h"

namespace dw {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

bool Lexer::tokenize(std::string_view s, std::vector<Token>& out, std::string& error, bool comments,
                     bool parens) {
  int line = 1;
  bool at_line_start = true;  // no character seen yet on this line
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      at_line_start = true;
      ++i;
      continue;
    }
    // Between Modify expressions a written "~t" (or ~n, ~r) separates like the character.
    if (parens && c == '~' && i + 1 < s.size() &&
        (s[i + 1] == 't' || s[i + 1] == 'n' || s[i + 1] == 'r')) {
      i += 2;
      at_line_start = false;
      continue;
    }
    if (is_blank(c)) {
      // A blank at a line's start makes the rest of the line a continuation.
      if (at_line_start) at_line_start = false;
      ++i;
      continue;
    }
    const bool first_on_line = at_line_start;
    at_line_start = false;
    if (comments && c == '#') {
      // Only a comment when nothing but blanks precede it on its line.
      size_t b = i;
      while (b > 0 && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
      if (b == 0 || s[b - 1] == '\n') {
        while (i < s.size() && s[i] != '\n') ++i;
        continue;
      }
    }
    Token t;
    t.line = line;
    t.line_start = first_on_line;
    if (c == '=') {
      t.kind = Token::Equals;
      t.text = "=";
      ++i;
    } else if (parens && (c == '(' || c == ')')) {
      t.kind = c == '(' ? Token::Open : Token::Close;
      t.text = std::string(1, c);
      ++i;
    } else if (c == '\'' || c == '"') {
      const char q = c;
      const int start_line = line;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        char d = s[i];
        if (d == '~' && i + 1 < s.size()) {
          char e = s[i + 1];
          switch (e) {
            case 't':
              t.text += '\t';
              break;
            case 'n':
              t.text += '\n';
              break;
            case 'r':
              t.text += '\r';
              break;
            default:
              t.text += e;
              break;  // ~' ~" ~~ and any other: the character itself
          }
          if (e == '\n') ++line;
          i += 2;
          continue;
        }
        if (d == q) {
          if (i + 1 < s.size() && s[i + 1] == q) {  // a doubled quote is one quote
            t.text += q;
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        if (d == '\n') ++line;
        t.text += d;
        ++i;
      }
      if (!closed) {
        error = "line " + std::to_string(start_line) + ": quoted value not closed";
        return false;
      }
      t.kind = Token::Quoted;
    } else {
      while (i < s.size() && !is_blank(s[i]) && s[i] != '=' && s[i] != '\'' && s[i] != '"' &&
             !(parens && (s[i] == '(' || s[i] == ')' ||
                          (s[i] == '~' && i + 1 < s.size() &&
                           (s[i + 1] == 't' || s[i + 1] == 'n' || s[i + 1] == 'r'))))) {
        t.text += s[i];
        ++i;
      }
      t.kind = Token::Word;
    }
    out.push_back(std::move(t));
  }
  return true;
}

std::string Lexer::quote(std::string_view v) {
  std::string r = "'";
  for (char c : v) {
    switch (c) {
      case '\'':
        r += "~'";
        break;
      case '"':
        r += "~\"";
        break;
      case '~':
        r += "~~";
        break;
      case '\t':
        r += "~t";
        break;
      case '\n':
        r += "~n";
        break;
      case '\r':
        r += "~r";
        break;
      default:
        r += c;
    }
  }
  r += '\'';
  return r;
}

}  // namespace dw
