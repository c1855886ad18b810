// Token-level rewrites of server-dialect SQL. Tokens keep their original text, so a statement
// that needs no rewrite comes back byte for byte; literals and quoted names are single tokens
// and never change.
#include "database/sql_rewrite.h"

#include <algorithm>
#include <vector>

#include "base/ascii.h"
#include "base/utf8.h"
#include "database/sql_scan.h"

namespace db {
namespace {

using T = SqlToken::Kind;
using Tok = SqlToken;

class Stream {
 public:
  explicit Stream(std::vector<Tok>& t) : t_(t) {}
  size_t size() const { return t_.size(); }
  // The next significant token at or after i; size() when none.
  size_t at(size_t i) const {
    while (i < t_.size() && t_[i].kind == T::Space) ++i;
    return i;
  }
  size_t next(size_t i) const { return at(i + 1); }
  bool word(size_t i, std::string_view w) const {
    return i < t_.size() && t_[i].kind == T::Word && base::iequal(t_[i].text, w);
  }
  bool punct(size_t i, std::string_view p) const {
    return i < t_.size() && t_[i].kind == T::Punct && t_[i].text == p;
  }
  bool name(size_t i) const {
    return i < t_.size() && (t_[i].kind == T::Word || t_[i].kind == T::QIdent);
  }
  Tok& operator[](size_t i) { return t_[i]; }
  void kill(size_t i) {
    t_[i].kind = T::Space;
    t_[i].text.clear();
  }

 private:
  std::vector<Tok>& t_;
};

std::string join(const std::vector<Tok>& t, size_t from = 0, size_t to = std::string::npos) {
  std::string r;
  for (size_t i = from; i < t.size() && i < to; ++i) r += t[i].text;
  return r;
}

bool is_clause_word(const Stream& s, size_t i) {
  static const char* words[] = {"where",     "group",  "having", "order", "limit",   "union",
                                "intersect", "except", "window", "on",    "using",   "left",
                                "right",     "full",   "inner",  "cross", "natural", "join",
                                "outer",     "set",    "values"};
  for (auto* w : words)
    if (s.word(i, w)) return true;
  return false;
}

void strip_owner(Stream& s) {
  for (size_t i = s.at(0); i < s.size(); i = s.next(i)) {
    if (!s.word(i, "qdb")) continue;
    size_t dot = s.next(i);
    if (!s.punct(dot, ".") || !s.name(s.next(dot))) continue;
    s.kill(i);
    s.kill(dot);
  }
}

// DELETE t FROM t WHERE ... -> DELETE FROM t WHERE ...; answers the table.
std::string rewrite_delete(Stream& s, size_t del) {
  size_t a = s.next(del);
  if (s.word(a, "from")) return s.name(s.next(a)) ? s[s.next(a)].text : "";
  size_t from = s.next(a);
  if (s.name(a) && s.word(from, "from") && s.name(s.next(from)) &&
      base::iequal(s[a].text, s[s.next(from)].text)) {
    s.kill(a);
    if (a + 1 < s.size() && s[a + 1].kind == T::Space) s.kill(a + 1);
    return s[s.next(from)].text;
  }
  return "";
}

// UPDATE t SET t.c = ... FROM o, t WHERE ...: answers the table.
std::string rewrite_update(Stream& s, size_t upd) {
  size_t ti = s.next(upd);
  if (!s.name(ti)) return "";
  std::string table = s[ti].text;
  size_t set = s.next(ti);
  if (!s.word(set, "set")) return table;
  size_t from = s.size(), where = s.size();
  for (size_t i = s.next(set); i < s.size(); i = s.next(i)) {
    if (s[i].depth != 0) continue;
    if (from == s.size() && where == s.size() && s.word(i, "from")) from = i;
    if (where == s.size() && s.word(i, "where")) where = i;
  }
  const size_t set_to = std::min(from, where);
  // Qualified assignment targets.
  bool start = true;
  for (size_t i = s.next(set); i < set_to; i = s.next(i)) {
    if (s[i].depth == 0 && s.punct(i, ",")) {
      start = true;
      continue;
    }
    if (start && s.name(i) && base::iequal(s[i].text, table) && s.punct(s.next(i), ".")) {
      size_t dot = s.next(i);
      s.kill(i);
      s.kill(dot);
    }
    start = false;
  }
  if (from == s.size()) return table;
  // The target repeated, without an alias, in the FROM list.
  std::vector<std::pair<size_t, size_t>> items;  // [begin, end) of each item
  size_t b = s.next(from);
  for (size_t i = b; i <= where; i = i < where ? s.next(i) : where + 1) {
    if (i == where || (s[i].depth == 0 && s.punct(i, ","))) {
      items.push_back({b, i});
      b = i == where ? i : s.next(i);
    }
  }
  for (size_t k = 0; k < items.size(); ++k) {
    auto [ib, ie] = items[k];
    if (!(s.name(ib) && base::iequal(s[ib].text, table) && s.next(ib) >= ie)) continue;
    s.kill(ib);
    if (items.size() == 1) {
      s.kill(from);
    } else if (k > 0) {
      // The comma before it and the blanks between.
      for (size_t j = items[k - 1].second; j < ib; ++j) s.kill(j);
    } else {
      // The comma after it and the blanks that follow.
      for (size_t j = ie; j < items[k + 1].first; ++j) s.kill(j);
    }
    break;
  }
  return table;
}

std::string unquoted(const std::string& name) {
  if (name.size() >= 2 && (name[0] == '"' || name[0] == '`' || name[0] == '['))
    return name.substr(1, name.size() - 2);
  return name;
}

// See RewrittenSql::param_columns; `first` is the statement's first word.
std::vector<std::string> param_columns(Stream& s, size_t first) {
  std::vector<size_t> params;
  for (size_t i = s.at(0); i < s.size(); i = s.next(i)) {
    if (s[i].kind != T::Param) continue;
    if (s[i].text != "?") return {};
    params.push_back(i);
  }
  std::vector<std::string> out(params.size());
  if (params.empty()) return out;
  std::vector<std::pair<size_t, std::string>> assigned;  // placeholder token, column
  if (s.word(first, "insert") || s.word(first, "replace")) {
    size_t i = s.next(first);
    while (i < s.size() && !s.word(i, "into")) i = s.next(i);
    i = s.next(s.next(i));  // past the table's name
    if (!s.punct(i, "(")) return out;
    const int depth = s[i].depth;
    std::vector<std::string> columns;
    for (i = s.next(i); i < s.size() && !(s.punct(i, ")") && s[i].depth == depth); i = s.next(i))
      if (s.name(i)) columns.push_back(unquoted(s[i].text));
    i = s.next(i);
    if (!s.word(i, "values")) return out;
    // Each row's items, by their place in the row.
    size_t item = 0, tokens = 0, param = 0;
    for (i = s.next(i); i < s.size(); i = s.next(i)) {
      const bool open = s.punct(i, "(") && s[i].depth == depth;
      const bool close = s.punct(i, ")") && s[i].depth == depth;
      const bool comma = s.punct(i, ",") && s[i].depth == depth + 1;
      if (open) {
        item = tokens = 0;
      } else if (close || comma) {
        if (tokens == 1 && param && item < columns.size())
          assigned.emplace_back(param, columns[item]);
        ++item;
        tokens = param = 0;
      } else if (s[i].depth > depth) {
        ++tokens;
        if (s[i].kind == T::Param) param = i;
      }
    }
  } else if (s.word(first, "update")) {
    size_t before = s.size(), name = s.size();  // the two significant tokens before
    bool in_set = false;
    for (size_t i = s.next(first); i < s.size(); i = s.next(i)) {
      if (s[i].depth == 0 && (s.word(i, "where") || s.word(i, "from"))) break;
      if (s[i].depth == 0 && s.word(i, "set")) in_set = true;
      if (in_set && s[i].kind == T::Param && s[i].depth == 0 && s.punct(before, "=") &&
          s.name(name))
        assigned.emplace_back(i, unquoted(s[name].text));
      name = before;
      before = i;
    }
  }
  for (const auto& [token, column] : assigned)
    for (size_t k = 0; k < params.size(); ++k)
      if (params[k] == token) out[k] = column;
  return out;
}

// The insertion-order terms of a SELECT, or "" when its shape is not one this handles.
std::string order_terms(Stream& s, size_t sel, size_t& insert_at, bool& has_order,
                        const char* rowid) {
  size_t from = s.size(), order = s.size(), limit = s.size(), end_from = s.size();
  static const char* aggregates[] = {"count", "max", "min", "sum", "avg", "total", "group_concat"};
  for (size_t i = s.next(sel); i < s.size(); i = s.next(i)) {
    if (s[i].depth != 0) continue;
    if (s.word(i, "union") || s.word(i, "intersect") || s.word(i, "except") || s.word(i, "group") ||
        s.word(i, "window"))
      return "";
    if (from == s.size()) {
      if (s.word(i, "from")) {
        from = i;
        continue;
      }
      for (auto* a : aggregates)
        if (s.word(i, a) && s.punct(s.next(i), "(")) return "";
      continue;
    }
    if (end_from == s.size() &&
        (s.word(i, "where") || s.word(i, "having") || s.word(i, "order") || s.word(i, "limit")))
      end_from = i;
    if (s.word(i, "order")) order = i;
    if (s.word(i, "limit")) limit = i;
  }
  if (from == s.size()) return "";
  std::vector<std::string> quals;
  size_t i = s.next(from);
  while (i < end_from) {
    if (!s.name(i)) return "";
    std::string q = s[i].text;
    i = s.next(i);
    if (s.punct(i, ".") && s.name(s.next(i))) {
      i = s.next(i);
      q = s[i].text;
      i = s.next(i);
    }
    if (s.word(i, "as")) i = s.next(i);
    if (i < end_from && s.name(i) && !is_clause_word(s, i)) {
      q = s[i].text;
      i = s.next(i);
    }
    quals.push_back(q);
    if (s.word(i, "on") || s.word(i, "using")) {
      while (i < end_from && !(s[i].depth == 0 && s.punct(i, ",")) &&
             !(s[i].depth == 0 && (s.word(i, "left") || s.word(i, "join") || s.word(i, "inner") ||
                                   s.word(i, "cross") || s.word(i, "natural") ||
                                   s.word(i, "right") || s.word(i, "full"))))
        i = s.next(i);
    }
    if (i >= end_from) break;
    if (s.punct(i, ",")) {
      i = s.next(i);
      continue;
    }
    bool joined = false;
    while (i < end_from &&
           (s.word(i, "natural") || s.word(i, "left") || s.word(i, "right") || s.word(i, "full") ||
            s.word(i, "outer") || s.word(i, "inner") || s.word(i, "cross") || s.word(i, "join"))) {
      joined = joined || s.word(i, "join");
      i = s.next(i);
    }
    if (!joined) return "";
  }
  if (quals.empty()) return "";
  std::string terms;
  for (auto& q : quals) terms += (terms.empty() ? "" : ", ") + q + "." + rowid;
  has_order = order != s.size();
  insert_at = limit != s.size() && (order == s.size() || limit > order) ? limit : s.size();
  if (insert_at == s.size()) {
    // Before a trailing semicolon and blanks.
    size_t k = s.size();
    while (k > 0 && (s[k - 1].kind == T::Space || s.punct(k - 1, ";"))) --k;
    insert_at = k;
  }
  return terms;
}

// The server orders a SELECT DISTINCT only by what it selects, so there its insertion order
// comes from grouping on every selected column, which gives the same rows, and ordering the
// groups by their first rows. `groups` receives " GROUP BY 1, 2, ..." and `group_at` where it
// goes (before ORDER BY or LIMIT); false when a selected item is a star, whose columns are not
// known here.
bool distinct_groups(Stream& s, size_t distinct, size_t& group_at, std::string& groups) {
  size_t items = 1;
  size_t i = s.next(distinct);
  if (s.word(i, "on")) return false;
  size_t prev = distinct;
  for (; i < s.size() && !(s[i].depth == 0 && s.word(i, "from")); prev = i, i = s.next(i)) {
    if (s[i].depth != 0) continue;
    if (s.punct(i, "*") && (prev == distinct || s.punct(prev, ",") || s.punct(prev, ".")))
      return false;
    if (s.punct(i, ",")) ++items;
  }
  for (group_at = i; group_at < s.size(); group_at = s.next(group_at))
    if (s[group_at].depth == 0 && (s.word(group_at, "order") || s.word(group_at, "limit"))) break;
  if (group_at == s.size()) {
    while (group_at > 0 && (s[group_at - 1].kind == T::Space || s.punct(group_at - 1, ";")))
      --group_at;
  }
  groups = " GROUP BY";
  for (size_t k = 1; k <= items; ++k) groups += (k > 1 ? ", " : " ") + std::to_string(k);
  return true;
}

// "a.r, b.r" as "min(a.r), min(b.r)": the insertion order of each group's first rows.
std::string first_rows(const std::string& terms) {
  std::string out;
  size_t from = 0;
  while (from < terms.size()) {
    size_t comma = terms.find(", ", from);
    if (comma == std::string::npos) comma = terms.size();
    out += (out.empty() ? "min(" : ", min(") + terms.substr(from, comma - from) + ")";
    from = comma + 2;
  }
  return out;
}

// Words that end an expression but can never be an alias after it.
bool operand_word(const Stream& s, size_t i) {
  static const char* words[] = {
      "end",    "null",   "true", "false", "current_date", "current_time", "current_timestamp",
      "isnull", "notnull"};
  for (auto* w : words)
    if (s.word(i, w)) return true;
  return false;
}

// Words after which the next word is an operand, not an alias.
bool operator_word(const Stream& s, size_t i) {
  static const char* words[] = {"and",  "or",     "not",    "is",      "in",      "like",
                                "glob", "match",  "regexp", "between", "collate", "escape",
                                "case", "when",   "then",   "else",    "as",      "distinct",
                                "all",  "exists", "select"};
  for (auto* w : words)
    if (s.word(i, w)) return true;
  return false;
}

// The words that end a select list.
bool list_end(const Stream& s, size_t i) {
  static const char* words[] = {"from",  "into",  "where",     "group",  "having", "order",
                                "limit", "union", "intersect", "except", "window"};
  for (auto* w : words)
    if (s.word(i, w)) return true;
  return false;
}

// The alias that gives a select-list item (its significant tokens) SQLite's name for its
// result column on the server, or "" when the server names it alike: an aliased item, a star
// or a column reference keeps its name; rowid is named rowid, not by the hidden column; any
// other expression is named by its text as written, where the server would name a function
// call by the function and a literal "?column?". Cut, as the server would cut it, to the
// server's longest name.
std::string result_alias(Stream& s, const std::vector<size_t>& item) {
  if (item.empty()) return "";
  const size_t last = item.back();
  if (s.punct(last, "*")) return "";
  if (item.size() >= 2 && s.name(last) && !operand_word(s, last)) {
    const size_t before = item[item.size() - 2];
    if (s.word(before, "as")) return "";
    const bool ends_operand = s[before].kind == T::Str || s[before].kind == T::Num ||
                              s[before].kind == T::QIdent || s[before].kind == T::Param ||
                              s.punct(before, ")") ||
                              (s[before].kind == T::Word && !operator_word(s, before));
    if (ends_operand) return "";  // an alias without AS
  }
  // A column reference, perhaps qualified or in parentheses.
  size_t b = 0, e = item.size();
  while (e - b >= 3 && s.punct(item[b], "(") && s.punct(item[e - 1], ")") &&
         s[item[e - 1]].depth == s[item[b]].depth)
    ++b, --e;
  bool reference = (e - b) % 2 == 1 && (e - b) <= 5;
  for (size_t k = b; reference && k < e; ++k)
    reference =
        (k - b) % 2 == 0 ? s.name(item[k]) && !operand_word(s, item[k]) : s.punct(item[k], ".");
  if (reference) return s.word(item[e - 1], "rowid") ? "rowid" : "";
  std::string text;
  for (size_t k = item.front(); k <= last; ++k) text += s[k].text;
  constexpr size_t kLongestName = 63;
  size_t cut = 0;
  while (cut < text.size() && cut + base::utf8_char_len(text, cut) <= kLongestName)
    cut += base::utf8_char_len(text, cut);
  text.resize(cut);
  return text;
}

// Every SELECT's unaliased expressions get SQLite's names for their result columns, so the
// columns a caller sees (and an object generated from them) are named alike on both engines.
// Taken from the text as written, before the server's other rewrites change it.
void result_names(std::vector<Tok>& toks) {
  Stream s(toks);
  std::vector<std::pair<size_t, std::string>> aliases;  // after which token, which name
  for (size_t sel = s.at(0); sel < s.size(); sel = s.next(sel)) {
    if (!s.word(sel, "select")) continue;
    const int depth = s[sel].depth;
    size_t i = s.next(sel);
    if (s.word(i, "distinct") || s.word(i, "all")) i = s.next(i);
    std::vector<size_t> item;
    for (;; i = s.next(i)) {
      const bool end = i >= s.size() || s[i].depth < depth ||
                       (s[i].depth == depth && (s.punct(i, ";") || list_end(s, i)));
      if (end || (s[i].depth == depth && s.punct(i, ","))) {
        std::string alias = result_alias(s, item);
        if (!alias.empty()) aliases.emplace_back(item.back(), std::move(alias));
        item.clear();
        if (end) break;
        continue;
      }
      item.push_back(i);
    }
  }
  // From the back, so the places found stay valid; a subquery's come after its item's.
  std::sort(aliases.begin(), aliases.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto it = aliases.begin(); it != aliases.end(); ++it) {
    std::string quoted = "\"";
    for (char c : it->second) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    const int depth = toks[it->first].depth;
    toks.insert(toks.begin() + static_cast<std::ptrdiff_t>(it->first) + 1,
                {Tok{T::Space, " ", depth}, Tok{T::Word, "AS", depth}, Tok{T::Space, " ", depth},
                 Tok{T::QIdent, quoted, depth}});
  }
}

// `?` and `:name` as `$n`, numbered as SQLite numbers them: each `?` and each new name takes
// the next number, a name seen before its own.
void number_params(Stream& s) {
  std::vector<std::pair<std::string, int>> names;
  int next = 0;
  for (size_t i = s.at(0); i < s.size(); i = s.next(i)) {
    if (s[i].kind != T::Param) continue;
    const std::string p = s[i].text;
    int n = 0;
    if (p == "?") {
      n = ++next;
    } else if (p.size() > 1 && p[0] == ':') {
      auto it = std::find_if(names.begin(), names.end(), [&](auto& e) { return e.first == p; });
      n = it == names.end() ? names.emplace_back(p, ++next).second : it->second;
    } else {
      continue;
    }
    s[i].text = "$" + std::to_string(n);
  }
}

// A rowid reference as the hidden insertion-order column.
void server_rowid(Stream& s) {
  for (size_t i = s.at(0); i < s.size(); i = s.next(i))
    if (s.word(i, "rowid")) s[i].text = kServerRowid;
}

// SQLite sorts nulls as the smallest value; the server as the largest.
void null_order(Stream& s) {
  for (size_t i = s.at(0); i < s.size(); i = s.next(i)) {
    if (!s.word(i, "order") || !s.word(s.next(i), "by")) continue;
    const int depth = s[i].depth;
    size_t j = s.next(s.next(i));
    size_t last = s.size();  // the last significant token of the current term
    bool desc = false, has_nulls = false;
    auto finish = [&] {
      if (last < s.size() && !has_nulls) s[last].text += desc ? " NULLS LAST" : " NULLS FIRST";
      last = s.size();
      desc = has_nulls = false;
    };
    for (; j < s.size(); j = s.next(j)) {
      if (s[j].depth < depth) break;
      if (s[j].depth == depth) {
        if (s.punct(j, ";") || s.word(j, "limit") || s.word(j, "offset") || s.word(j, "fetch") ||
            s.word(j, "for") || s.word(j, "union") || s.word(j, "intersect") || s.word(j, "except"))
          break;
        if (s.punct(j, ",")) {
          finish();
          continue;
        }
        if (s.word(j, "desc")) desc = true;
        if (s.word(j, "nulls")) has_nulls = true;
      }
      last = j;
    }
    finish();
    i = j < s.size() ? j : s.size() - 1;
  }
}

// A glob pattern as the anchored regular expression that matches the same texts.
std::string glob_regex(std::string_view glob) {
  std::string out = "^";
  for (size_t i = 0; i < glob.size(); ++i) {
    const char c = glob[i];
    if (c == '*') {
      out += ".*";
    } else if (c == '?') {
      out += '.';
    } else if (c == '[') {
      size_t end = glob.find(']', i + 2);
      if (end == std::string_view::npos) {
        out += "\\[";
        continue;
      }
      out += glob.substr(i, end - i + 1);
      i = end;
    } else if (std::string_view(".^$+(){}|\\").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "$";
}

// x GLOB 'pattern' -> x ~ '^regex$'.
void server_glob(Stream& s) {
  for (size_t i = s.at(0); i < s.size(); i = s.next(i)) {
    if (!s.word(i, "glob")) continue;
    size_t lit = s.next(i);
    if (lit >= s.size() || s[lit].kind != T::Str) continue;
    std::string body = s[lit].text.substr(1, s[lit].text.size() - 2);
    std::string pattern;
    for (size_t k = 0; k < body.size(); ++k) {
      pattern += body[k];
      if (body[k] == '\'' && k + 1 < body.size() && body[k + 1] == '\'') ++k;
    }
    std::string rx;
    for (char c : glob_regex(pattern)) {
      rx += c;
      if (c == '\'') rx += c;
    }
    s[i].text = "~";
    s[lit].text = "'" + rx + "'";
  }
}

// CAST(text AS BLOB) -> convert_to(text, 'UTF8'): the text's bytes, as SQLite gives them.
void server_blob_cast(Stream& s) {
  for (size_t i = s.at(0); i < s.size(); i = s.next(i)) {
    if (!s.word(i, "cast") || !s.punct(s.next(i), "(")) continue;
    const size_t open = s.next(i);
    const int depth = s[open].depth;
    size_t close = s.next(open);
    while (close < s.size() && !(s.punct(close, ")") && s[close].depth == depth))
      close = s.next(close);
    if (close >= s.size()) continue;
    size_t as = s.size(), type = s.size();
    for (size_t j = s.next(open); j < close; j = s.next(j)) {
      if (s[j].depth == depth + 1 && s.word(j, "as")) as = j;
      type = j;
    }
    if (as == s.size() || type != s.next(as) || !s.word(type, "blob")) continue;
    s[i].text = "convert_to";
    s.kill(as);
    if (as + 1 < type) s.kill(as + 1);
    s[type].text = ", 'UTF8'";
  }
}

}  // namespace

RewrittenSql rewrite_sql(std::string_view sql, Dialect dialect) {
  RewrittenSql out;
  auto toks = tokenize(sql, dialect);
  Stream s(toks);
  strip_owner(s);
  size_t first = s.at(0);
  if (s.word(first, "delete")) {
    out.table = rewrite_delete(s, first);
  } else if (s.word(first, "update")) {
    out.table = rewrite_update(s, first);
  } else if (s.word(first, "insert") || s.word(first, "replace")) {
    for (size_t i = s.next(first); i < s.size(); i = s.next(i)) {
      if (s.word(i, "into")) {
        if (s.name(s.next(i))) out.table = s[s.next(i)].text;
        break;
      }
    }
  }
  out.param_columns = param_columns(s, first);
  const bool server = dialect == Dialect::server;
  if (server) {
    result_names(toks);
    number_params(s);
    server_rowid(s);
    server_glob(s);
    server_blob_cast(s);
  }
  // Before the insertion-order terms are added, which need no null order.
  if (server) null_order(s);
  out.text = join(toks);
  if (s.word(first, "select")) {
    size_t at = 0;
    bool has_order = false;
    std::string terms = order_terms(s, first, at, has_order, server ? kServerRowid : "rowid");
    const bool distinct = server && s.word(s.next(first), "distinct");
    auto tail = [&] {
      return (at < toks.size() && toks[at].kind == T::Word ? " " : "") + join(toks, at);
    };
    size_t group_at = 0;
    std::string groups;
    if (terms.empty() || (distinct && !distinct_groups(s, s.next(first), group_at, groups))) {
      // No insertion order to add.
    } else if (distinct) {
      const size_t d = s.next(first);
      out.ordered = join(toks, 0, d) + join(toks, s.next(d), group_at) + groups +
                    (group_at < at ? " " : "") + join(toks, group_at, at) +
                    (has_order ? ", " : " ORDER BY ") + first_rows(terms) + tail();
    } else {
      out.ordered = join(toks, 0, at) + (has_order ? ", " : " ORDER BY ") + terms + tail();
    }
  }
  return out;
}

}  // namespace db
