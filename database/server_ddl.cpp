// The schema's DDL in the server's form; see server_ddl.h.
#include "database/server_ddl.h"

#include <cctype>

#include "base/ascii.h"
#include "database/sql_rewrite.h"
#include "database/sql_scan.h"

namespace db {
namespace {

struct Word {
  std::size_t at;
  std::string text;  // lower case
};

// The words of `s` outside quotes and comments, with their positions.
std::vector<Word> words(std::string_view s) {
  std::vector<Word> out;
  std::size_t at = 0;
  for (const SqlToken& t : tokenize(s, Dialect::server)) {
    if (t.kind == SqlToken::Kind::Word) out.push_back({at, base::lowered(t.text)});
    at += t.text.size();
  }
  return out;
}

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == ';')) --e;
  return std::string(s.substr(b, e - b));
}

// The items of a parenthesised list that begins at `open`, split at its own commas; `close`
// receives where its ')' stands.
std::vector<std::string_view> list_items(std::string_view s, std::size_t open, std::size_t& close) {
  std::vector<std::string_view> items;
  std::size_t at = open, from = open + 1;
  for (const SqlToken& t : tokenize(s.substr(open), Dialect::server)) {
    const bool punct = t.kind == SqlToken::Kind::Punct;
    if ((punct && t.text == ")" && t.depth == 0) || (punct && t.text == "," && t.depth == 1)) {
      items.push_back(s.substr(from, at - from));
      from = at + 1;
      if (t.text == ")") {
        close = at;
        return items;
      }
    }
    at += t.text.size();
  }
  close = s.size();
  return items;
}

bool is_text_type(const std::string& w) {
  return w == "char" || w == "varchar" || w == "text" || w == "nchar" || w == "nvarchar" ||
         w == "character" || w == "clob";
}

std::string quote_literal(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += c;
  }
  return out + "'";
}

std::vector<std::string> create_table(std::string_view st, const std::vector<Word>& w) {
  // CREATE TABLE [IF NOT EXISTS] name ( items )
  std::size_t k = 2;
  while (k < w.size() && (w[k].text == "if" || w[k].text == "not" || w[k].text == "exists")) ++k;
  if (k >= w.size()) return {std::string(st)};
  const std::string table = w[k].text;
  const std::size_t open = st.find('(', w[k].at);
  if (open == std::string_view::npos) return {std::string(st)};
  std::size_t close = 0;
  auto items = list_items(st, open, close);
  std::string out = std::string(st.substr(0, open)) + "(";
  std::vector<std::string> comments, storage;
  bool first = true;
  for (auto item : items) {
    auto iw = words(item);
    std::string text(item);
    static const char* constraint_words[] = {"constraint", "primary", "unique", "check", "foreign"};
    bool column = !iw.empty();
    for (auto* c : constraint_words)
      if (!iw.empty() && iw[0].text == c) column = false;
    if (column && iw.size() >= 2) {
      // The declared type: its word and, when given, its parenthesised size.
      const std::size_t tb = iw[1].at;
      std::size_t te = tb + iw[1].text.size();
      std::size_t p = te;
      while (p < item.size() && std::isspace(static_cast<unsigned char>(item[p]))) ++p;
      if (p < item.size() && item[p] == '(') {
        auto e = item.find(')', p);
        te = e == std::string_view::npos ? item.size() : e + 1;
      }
      const std::string declared(item.substr(tb, te - tb));
      const std::string& t = iw[1].text;
      std::string server;
      if (is_text_type(t)) {
        server = "TEXT COLLATE \"C\"";
      } else if (t == "datetime" || t == "timestamp") {
        server = "TIMESTAMP(0)";
      } else if (t == "blob" || t == "image" || t == "binary") {
        server = "BYTEA";
        // Kept uncompressed, so a piece is read without decompressing the whole value first.
        storage.push_back("ALTER TABLE " + table + " ALTER COLUMN " + iw[0].text +
                          " SET STORAGE EXTERNAL");
      } else if (t == "double" || t == "real" || t == "float" || t == "number") {
        server = "DOUBLE PRECISION";
      } else if (t == "int" || t == "integer") {
        // SQLite's integers have 64 bits; a counter of ten digits must fit as it does there.
        server = "BIGINT";
      } else if ((t == "decimal" || t == "numeric") && declared.find(',') == std::string::npos) {
        // Without a scale the server would round to whole numbers; SQLite keeps the value.
        server = "NUMERIC";
      }
      if (!server.empty())
        text = std::string(item.substr(0, tb)) + server + std::string(item.substr(te));
      comments.push_back("COMMENT ON COLUMN " + table + "." + iw[0].text + " IS " +
                         quote_literal(declared));
    }
    out += (first ? "" : ",") + text;
    first = false;
  }
  // Before the blanks that end the last item.
  std::size_t keep = out.size();
  while (keep > 0 && std::isspace(static_cast<unsigned char>(out[keep - 1]))) --keep;
  const std::string blanks = out.substr(keep);
  out.resize(keep);
  out +=
      ",\n  " + std::string(kServerRowid) + " BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE" + blanks;
  out += std::string(st.substr(close));
  std::vector<std::string> all{trim(out)};
  all.insert(all.end(), comments.begin(), comments.end());
  all.insert(all.end(), storage.begin(), storage.end());
  return all;
}

std::vector<std::string> create_trigger(std::string_view st, const std::vector<Word>& w) {
  // CREATE TRIGGER name {BEFORE|AFTER} event ON table [FOR EACH ROW] BEGIN body END
  std::size_t begin = 0, end = 0, on = 0;
  for (std::size_t k = 0; k < w.size(); ++k) {
    if (w[k].text == "on" && on == 0) on = k;
    if (w[k].text == "begin" && begin == 0) begin = k;
    if (w[k].text == "end") end = k;
  }
  if (w.size() < 6 || begin == 0 || end <= begin || on == 0 || on + 1 >= begin)
    return {std::string(st)};
  const std::string name = w[2].text;
  const std::string head(st.substr(w[3].at, w[on + 1].at + w[on + 1].text.size() - w[3].at));
  const std::string body(st.substr(w[begin].at + 5, w[end].at - w[begin].at - 5));
  return {"CREATE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $xtgl$\nBEGIN" +
              body + "RETURN NULL;\nEND\n$xtgl$",
          "CREATE TRIGGER " + name + " " + head + " FOR EACH ROW EXECUTE FUNCTION " + name + "()"};
}

}  // namespace

std::vector<std::string> server_ddl(std::string_view statement) {
  // Every statement the server prepares passes here; only a CREATE has its words read.
  if (!base::iequal(first_word(statement, Dialect::server), "create")) return {trim(statement)};
  auto w = words(statement);
  if (w.size() >= 3 && w[0].text == "create" && w[1].text == "table")
    return create_table(statement, w);
  if (w.size() >= 3 && w[0].text == "create" && w[1].text == "trigger")
    return create_trigger(statement, w);
  return {trim(statement)};
}

std::string server_functions_sql() {
  // Non-ASCII characters count 2: twice the characters less the ASCII ones.
  return "CREATE OR REPLACE FUNCTION gbk_len(t text) RETURNS integer LANGUAGE sql IMMUTABLE "
         "STRICT PARALLEL SAFE AS $$ SELECT 2 * length(t) - length(regexp_replace(t, "
         "'[^\\x01-\\x7f]', '', 'g')) $$;\n"
         "CREATE OR REPLACE FUNCTION char_len(t text) RETURNS integer LANGUAGE sql IMMUTABLE "
         "STRICT PARALLEL SAFE AS $$ SELECT length(t) $$;\n";
}

}  // namespace db
