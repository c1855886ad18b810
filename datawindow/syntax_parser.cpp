// The object syntax reader: groups tokens into statements by line and builds the definition,
// checking names, types and references as it goes. See syntax_parser.h for the syntax.
#include "datawindow/syntax_parser.h"

#include <algorithm>
#include <set>

#include "base/ascii.h"
#include "datawindow/lexer.h"

namespace dw {

namespace {

// Builds a Definition from tokens in two passes: group collects them into Statements, using
// line_start to find where each begins, and build hands each Statement to the handler for its
// keyword. Handlers check a statement and then add to def_, so a name resolves only against
// statements above it: a code or field needs its column declared earlier. The first fault ends the
// run, since fail fills the shared SyntaxError and returns false and each caller passes that up.
// parse gives out the definition only when both passes succeed, so a half-filled one never leaves
// it.
const char* const kFamilies[] = {"edit.",         "editmask.", "checkbox.",
                                 "radiobuttons.", "ddlb.",     "dddw."};

struct Statement {
  std::string keyword;
  int line = 0;
  std::vector<std::string> words;                          // positional, in order
  std::vector<std::pair<std::string, std::string>> props;  // name (lower case) = value
};

class Reader {
 public:
  Reader(Definition& d, SyntaxError& e) : def_(d), err_(e) {}

  // Returns false in every case, so a check can record its fault and leave the handler in one
  // return statement.
  bool fail(int line, std::string reason) {
    err_.line = line;
    err_.reason = std::move(reason);
    return false;
  }

  // Walks the tokens with an index that moves by one for a keyword or positional word and by three
  // for name = value. The line "text a x=9" gives keyword text, words {a} and props {(x, 9)}.
  bool group(const std::vector<Token>& toks, std::vector<Statement>& out) {
    for (size_t i = 0; i < toks.size();) {
      const Token& t = toks[i];
      // Only the very first token can fail here. Once out holds a statement, a token without
      // line_start continues that statement.
      if (!t.line_start && out.empty())
        return fail(t.line, "a statement must begin at the start of its line");
      if (t.line_start) {
        if (t.kind != Token::Word) return fail(t.line, "a statement must begin with a keyword");
        Statement s;
        s.keyword = base::lowered(t.text);
        s.line = t.line;
        out.push_back(std::move(s));
        ++i;
        continue;
      }
      // out cannot be empty at this point. The reference is taken afresh on each turn because
      // push_back may move the statements.
      Statement& s = out.back();
      // Reached by '=' straight after the keyword or after a finished value: in a=b=c the first
      // three tokens are taken together and the second '=' arrives here.
      if (t.kind == Token::Equals) return fail(t.line, "'=' without a property name");
      // Looks one token ahead to tell a property name from a positional word. An '=' that opens a
      // new line does not count as belonging to this word.
      if (i + 1 < toks.size() && toks[i + 1].kind == Token::Equals && !toks[i + 1].line_start) {
        if (t.kind != Token::Word) return fail(t.line, "a property name cannot be quoted");
        // The value must be a word or quoted text of the same statement, so an '=' at the end of
        // the input, before a new statement or before another '=' is an error.
        if (i + 2 >= toks.size() || toks[i + 2].line_start ||
            (toks[i + 2].kind != Token::Word && toks[i + 2].kind != Token::Quoted))
          return fail(t.line, "property '" + t.text + "' has no value");
        // Names are lowered here, so the handlers compare them with lower-case literals. Values
        // keep their case, and a handler that wants to ignore it lowers its own copy. A repeated
        // name stays in the list, in order.
        s.props.emplace_back(base::lowered(t.text), toks[i + 2].text);
        i += 3;
        continue;
      }
      s.words.push_back(t.text);
      ++i;
    }
    return true;
  }

  bool build(const std::vector<Statement>& stmts) {
    for (const auto& s : stmts)
      if (!statement(s)) return false;
    return true;
  }

 private:
  bool statement(const Statement& s) {
    const std::string& k = s.keyword;
    if (k == "datawindow") return datawindow(s);
    if (k == "argument") return argument(s);
    if (k == "column") return column(s);
    if (k == "code") return code(s);
    if (k == "select") return select(s);
    if (k == "update") return update(s);
    if (k == "band") return band(s);
    if (k == "text" || k == "field" || k == "compute" || k == "button") return object(s);
    return fail(s.line, "unknown statement '" + s.keyword + "'");
  }

  bool no_words(const Statement& s) {
    if (!s.words.empty()) return fail(s.line, "unexpected '" + s.words.front() + "'");
    return true;
  }

  // Only style is checked against a list; other properties are stored under their names without a
  // check. The style is stored as written, the lowered copy serves the comparison alone.
  bool datawindow(const Statement& s) {
    if (!no_words(s)) return false;
    for (const auto& [n, v] : s.props) {
      if (n == "style") {
        std::string st = base::lowered(v);
        if (st != "freeform" && st != "form" && st != "grid" && st != "tabular" && st != "list")
          return fail(s.line, "unknown style '" + v + "'");
      }
      def_.props.set(n, v);
    }
    return true;
  }

  bool argument(const Statement& s) {
    if (s.words.size() != 2 || !s.props.empty())
      return fail(s.line, "an argument takes a name and a type");
    ArgumentDef a;
    a.name = s.words[0];
    std::string t = base::lowered(s.words[1]);
    if (t == "string")
      a.type = ArgumentType::String;
    else if (t == "number" || t == "long" || t == "integer" || t == "decimal")
      a.type = ArgumentType::Number;
    else if (t == "date")
      a.type = ArgumentType::Date;
    else if (t == "datetime")
      a.type = ArgumentType::DateTime;
    else if (t == "time")
      a.type = ArgumentType::Time;
    else
      return fail(s.line, "argument '" + a.name + "': unknown type '" + s.words[1] + "'");
    if (!base::is_identifier(a.name)) return fail(s.line, "'" + a.name + "' is not a valid name");
    // Argument names are compared without regard to case, so Flbm and flbm count as the same
    // argument.
    for (const auto& o : def_.arguments)
      if (base::lowered(o.name) == base::lowered(a.name))
        return fail(s.line, "argument '" + a.name + "' given twice");
    def_.arguments.push_back(a);
    return true;
  }

  bool column(const Statement& s) {
    if (s.words.size() < 2) return fail(s.line, "a column takes a name and a type");
    ColumnDef c;
    c.name = s.words[0];
    if (!base::is_identifier(c.name)) return fail(s.line, "'" + c.name + "' is not a valid name");
    if (def_.column_index(c.name) >= 0) return fail(s.line, "column '" + c.name + "' given twice");
    if (!c.set_type(s.words[1]))
      return fail(s.line, "column '" + c.name + "': unknown type '" + s.words[1] + "'");
    // The words after name and type are flags in any order. They are read before the properties,
    // so "key key=no" ends with key off.
    for (size_t i = 2; i < s.words.size(); ++i) {
      std::string w = base::lowered(s.words[i]);
      if (w == "key")
        c.key = true;
      else if (w == "update")
        c.updatable = true;
      else
        return fail(s.line, "column '" + c.name + "': unexpected '" + s.words[i] + "'");
    }
    for (const auto& [n, v] : s.props) {
      if (n == "dbname")
        c.dbname = v;
      else if (n == "initial")
        c.initial = v;
      else if (n == "key" || n == "update") {
        // Accepts yes, true or 1 for on and no, false or 0 for off, in any case. Anything else is
        // refused rather than taken as off.
        std::string f = base::lowered(v);
        bool on = f == "yes" || f == "true" || f == "1";
        if (!on && f != "no" && f != "false" && f != "0")
          return fail(s.line, "column '" + c.name + "': " + n + " must be yes or no");
        (n == "key" ? c.key : c.updatable) = on;
      } else {
        return fail(s.line, "column '" + c.name + "': unknown property '" + n + "'");
      }
    }
    // Appended only after every word and property has passed, so a refused column never enters the
    // definition.
    def_.columns.push_back(std::move(c));
    return true;
  }

  bool code(const Statement& s) {
    if (s.words.size() != 3 || !s.props.empty())
      return fail(s.line, "a code takes a column, a display text and a data value");
    // The index is looked up in the columns read so far, so a code line must stand below its
    // column.
    int c = def_.column_index(s.words[0]);
    if (c < 0) return fail(s.line, "code for unknown column '" + s.words[0] + "'");
    // Pairs are kept as display text, then data value, in source order. Drop-down lists and radio
    // buttons later show them in that order.
    def_.columns[c].codes.emplace_back(s.words[1], s.words[2]);
    return true;
  }

  bool select(const Statement& s) {
    if (s.words.size() != 1 || !s.props.empty())
      return fail(s.line, "select takes one quoted SQL text");
    def_.select = s.words[0];
    return true;
  }

  bool update(const Statement& s) {
    if (!no_words(s)) return false;
    for (const auto& [n, v] : s.props) {
      std::string lv = base::lowered(v);
      if (n == "table") {
        def_.update.table = v;
      } else if (n == "mode") {
        if (lv == "changed")
          def_.update.mode = UpdateMode::Changed;
        else if (lv == "all")
          def_.update.mode = UpdateMode::All;
        else
          return fail(s.line, "update mode must be changed or all");
      } else if (n == "keychange") {
        if (lv == "deleteinsert")
          def_.update.key_change = KeyChange::DeleteInsert;
        else if (lv == "update")
          def_.update.key_change = KeyChange::Update;
        else
          return fail(s.line, "keychange must be deleteinsert or update");
      } else {
        return fail(s.line, "update: unknown property '" + n + "'");
      }
    }
    // The test is on the definition, not on this statement's properties, so a table named by an
    // earlier update statement satisfies it too.
    if (def_.update.table.empty()) return fail(s.line, "update needs table=");
    return true;
  }

  bool band(const Statement& s) {
    if (s.words.size() != 1) return fail(s.line, "a band takes a name");
    std::string n = base::lowered(s.words[0]);
    if (n != "header" && n != "detail" && n != "summary" && n != "footer")
      return fail(s.line, "unknown band '" + s.words[0] + "'");
    if (def_.find_band(n)) return fail(s.line, "band '" + n + "' given twice");
    // The band is stored under its lower-case name, which is the spelling the view compares with
    // when it sorts objects and heights into bands.
    BandDef b;
    b.name = n;
    for (const auto& [pn, v] : s.props) {
      if (pn == "height") {
        // A scratch Properties object lends its number reading to the height. With -1 as the
        // fallback, a text that gives no number and a negative height end in the same error.
        Properties p;
        p.set("h", v);
        b.height = p.number("h", -1);
        if (b.height < 0) return fail(s.line, "band '" + n + "': height must be a whole number");
      } else {
        b.props.set(pn, v);
      }
    }
    def_.bands.push_back(std::move(b));
    return true;
  }

  bool object(const Statement& s) {
    if (s.words.size() != 1) return fail(s.line, "a " + s.keyword + " takes one name");
    VisualObject o;
    o.name = s.words[0];
    if (!base::is_identifier(o.name)) return fail(s.line, "'" + o.name + "' is not a valid name");
    if (def_.find_object(o.name)) return fail(s.line, "object '" + o.name + "' given twice");
    o.kind = s.keyword == "text"      ? ObjectKind::Text
             : s.keyword == "field"   ? ObjectKind::Column
             : s.keyword == "compute" ? ObjectKind::Compute
                                      : ObjectKind::Button;
    // The one edit style family this object's properties belong to, without its dot. It stays
    // empty while no property carries a family prefix.
    std::string family;
    for (const auto& [n, v] : s.props) {
      for (const char* f : kFamilies) {
        std::string_view fv(f);
        // The prefixes keep their dot so that "edit." does not match editmask.mask. edit.style is
        // left out because it names a family instead of belonging to one: edit.style=ddlb must not
        // count as an edit property.
        if (n.compare(0, fv.size(), fv) == 0 && n != "edit.style") {
          std::string fam(fv.substr(0, fv.size() - 1));
          if (!family.empty() && family != fam)
            return fail(s.line, "object '" + o.name + "': edit styles " + family + " and " + fam +
                                    " both given");
          family = fam;
        }
      }
      o.props.set(n, v);
    }
    if (o.kind == ObjectKind::Column) {
      // Asked only after all properties are set, since a column= property can name a column other
      // than the object's own name.
      std::string col = o.column();
      if (def_.column_index(col) < 0)
        return fail(s.line, "field '" + o.name + "' shows unknown column '" + col + "'");
      auto style = o.props.get("edit.style");
      if (style) {
        std::string st = base::lowered(*style);
        if (st != "edit" && st != "editmask" && st != "checkbox" && st != "radiobuttons" &&
            st != "ddlb" && st != "dddw")
          return fail(s.line, "object '" + o.name + "': unknown edit style '" + *style + "'");
        // A named style must agree with the prefixes found: edit.style=ddlb next to edit.limit=10
        // is refused, as the family is edit.
        if (!family.empty() && family != st)
          return fail(s.line, "object '" + o.name + "': edit style " + st + " with " + family +
                                  " properties");
      } else if (!family.empty()) {
        // With no style named, the family becomes the style, so edit.limit=10 alone stores
        // edit.style as edit.
        o.props.set("edit.style", family);
      }
    } else if (!family.empty()) {
      return fail(s.line, "object '" + o.name + "' is no column and has no edit style");
    }
    // The band is optional, and only a given one is checked. It need not have a band statement of
    // its own.
    if (auto b = o.props.get("band")) {
      std::string bn = base::lowered(*b);
      if (bn != "header" && bn != "detail" && bn != "summary" && bn != "footer")
        return fail(s.line, "object '" + o.name + "': unknown band '" + *b + "'");
    }
    def_.objects.push_back(std::move(o));
    return true;
  }

  // Both are references to objects of the caller, which must outlive the Reader.
  Definition& def_;
  SyntaxError& err_;
};

}  // namespace

std::string SyntaxError::text() const { return "line " + std::to_string(line) + ": " + reason; }

std::optional<Definition> SyntaxParser::parse(std::string_view text, SyntaxError* error) {
  SyntaxError local;
  // Stands in for a missing error argument, so everything below can write to err without testing
  // for null.
  SyntaxError& err = error ? *error : local;
  std::vector<Token> toks;
  std::string lex_error;
  if (!Lexer::tokenize(text, toks, lex_error, /*comments=*/true)) {
    // "line N: reason" from the lexer
    err.line = std::atoi(lex_error.c_str() + 5);
    auto colon = lex_error.find(": ");
    err.reason = colon == std::string::npos ? lex_error : lex_error.substr(colon + 2);
    return std::nullopt;
  }
  Definition def;
  Reader r(def, err);
  std::vector<Statement> stmts;
  // build runs only when group has succeeded, so the handlers see complete statements.
  if (!r.group(toks, stmts) || !r.build(stmts)) return std::nullopt;
  return def;
}

std::string SyntaxParser::quote(std::string_view value) { return Lexer::quote(value); }

}  // namespace dw
