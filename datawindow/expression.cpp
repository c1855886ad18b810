// Recursive-descent compiler and tree evaluator for Find and computed-field expressions; see
// expression.h. Columns are resolved when compiling, so evaluation never looks names up.
// Both recurse, so the compiler bounds the nesting and the tree's depth: what it accepts can be
// compiled, evaluated and freed within the stack, sanitizer builds included.
#include "datawindow/expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/ascii.h"
#include "base/text.h"

namespace dw {

// Turns expression text into a tree of nodes and computes that tree over one row at a time.
// compile() has Parser build the tree, then asks collect() whether it is nothing but column =
// 'text' terms joined by and. If so, test() compares those texts directly with the row; otherwise
// it goes through evaluate(), which walks the tree with a fresh Eval. Nodes hold column indexes
// taken from the definition at compile time, so an expression fits only rows whose columns stand
// in that same order. A null result is an ordinary value, while a failed evaluation is reported
// apart from it.
struct Expression::Node {
  enum Op { Lit, Col, Neg, Not, And, Or, Eq, Ne, Lt, Le, Gt, Ge, Add, Sub, Mul, Div, Call } op;
  base::Value lit;
  int col = -1;
  // Function name in lower case, as call() stores it; Eval::value compares against lower-case
  // names.
  std::string fn;
  // Operands in written order: the left one is kids[0], and call arguments keep their positions.
  std::vector<std::unique_ptr<Node>> kids;
  int depth = 1;  // of the subtree this node heads
};

namespace {

using Node = Expression::Node;
using NodeP = std::unique_ptr<Node>;

// Deeper than any expression a person writes, and far from the stack's end in every build.
constexpr int kMaxDepth = 200;

// End is the default kind, so a freshly reset token already means the end of the text. Keywords
// arrive as Ident and are told apart later by is_kw.
struct Tok {
  enum K { End, Num, Str, Ident, Sym } k = End;
  std::string text;
  size_t pos = 0;
};

// One method per precedence level, loosest first: or, and, not, comparison, + -, * /, sign,
// primary. Each rule starts with tok_ on its first token and leaves tok_ on the first token after
// it. A nullptr result means that fail() has set the error, so callers just pass it up.
class Parser {
 public:
  Parser(std::string_view s, const Definition& d) : s_(s), def_(d) {}
  std::string error;

  NodeP parse() {
    next();
    NodeP n = or_expr();
    if (!n) return nullptr;
    // A complete expression must use up the text: in "a = 1 b" the tree for a = 1 is built, but
    // the leftover b refuses it.
    if (tok_.k != Tok::End) return fail("unexpected '" + tok_.text + "'");
    return n;
  }

 private:
  NodeP fail(std::string why) {
    // The first message wins, so a later failure on the way out cannot overwrite it. Positions are
    // reported from 1.
    if (error.empty()) error = "expression error at " + std::to_string(tok_.pos + 1) + ": " + why;
    return nullptr;
  }

  void next() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    tok_ = Tok{};
    tok_.pos = i_;
    if (i_ >= s_.size()) return;
    char c = s_[i_];
    // A leading dot counts as a number only before a digit, as in .5. A minus sign is never part
    // of the number; unary() handles it.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
      size_t b = i_;
      while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.'))
        ++i_;
      tok_.k = Tok::Num;
      tok_.text = std::string(s_.substr(b, i_ - b));
      return;
    }
    if (base::ident_start(c)) {
      size_t b = i_;
      while (i_ < s_.size() && base::ident_char(s_[i_])) ++i_;
      tok_.k = Tok::Ident;
      tok_.text = std::string(s_.substr(b, i_ - b));
      return;
    }
    if (c == '\'' || c == '"') {
      ++i_;
      std::string v;
      while (i_ < s_.size() && s_[i_] != c) {
        // The escape takes two characters at once, so an escaped quote does not end the literal:
        // 'it~'s' gives it's.
        if (s_[i_] == '~' && i_ + 1 < s_.size()) {
          char e = s_[i_ + 1];
          v += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
          i_ += 2;
          continue;
        }
        v += s_[i_++];
      }
      if (i_ >= s_.size()) {
        // No grammar rule accepts this symbol, so an open quote ends as an ordinary syntax error.
        tok_.k = Tok::Sym;
        tok_.text = "unterminated";
        return;
      }
      ++i_;
      tok_.k = Tok::Str;
      tok_.text = std::move(v);
      return;
    }
    // Tried before the single characters; otherwise "<=" would be split into "<" and "=", which no
    // rule accepts in a row.
    static const char* two[] = {"<>", "<=", ">=", "!="};
    for (const char* t : two)
      if (s_.substr(i_, 2) == t) {
        tok_.k = Tok::Sym;
        tok_.text = t;
        i_ += 2;
        return;
      }
    tok_.k = Tok::Sym;
    tok_.text = std::string(1, c);
    ++i_;
  }

  bool is_kw(const char* kw) const {
    return tok_.k == Tok::Ident && base::lowered(tok_.text) == kw;
  }
  bool is_sym(const char* s) const { return tok_.k == Tok::Sym && tok_.text == s; }

  NodeP make(Node::Op op, NodeP a = nullptr, NodeP b = nullptr) {
    auto n = std::make_unique<Node>();
    n->op = op;
    if (a) n->kids.push_back(std::move(a));
    if (b) n->kids.push_back(std::move(b));
    return deep_enough(std::move(n));
  }
  // The node, or a refusal when its subtree is too deep to evaluate.
  NodeP deep_enough(NodeP n) {
    // A left-joined chain deepens the tree without any parser recursion: 1+1 has depth 2, and 201
    // terms reach depth 201 and are refused. Nest alone would miss this, yet evaluating and
    // freeing the tree recurse that far.
    for (const auto& k : n->kids) n->depth = std::max(n->depth, k->depth + 1);
    return n->depth > kMaxDepth ? fail(too_deep()) : std::move(n);
  }
  static std::string too_deep() {
    return "nested more than " + std::to_string(kMaxDepth) + " levels deep";
  }

  // Counts the parser's own recursion (parentheses, arguments, signs, not) while in scope.
  class Nest {
   public:
    explicit Nest(int& depth) : depth_(depth) { ++depth_; }
    ~Nest() { --depth_; }
    bool too_deep() const { return depth_ > kMaxDepth; }

   private:
    int& depth_;
  };

  NodeP or_expr() {
    // Parentheses and function arguments both come back through here, so this one count covers
    // both.
    Nest nest(nesting_);
    if (nest.too_deep()) return fail(too_deep());
    NodeP l = and_expr();
    while (l && is_kw("or")) {
      next();
      NodeP r = and_expr();
      if (!r) return nullptr;
      // The tree so far becomes the left operand, so equal operators group from the left: a or b
      // or c is (a or b) or c.
      l = make(Node::Or, std::move(l), std::move(r));
    }
    return l;
  }
  NodeP and_expr() {
    NodeP l = not_expr();
    while (l && is_kw("and")) {
      next();
      NodeP r = not_expr();
      if (!r) return nullptr;
      l = make(Node::And, std::move(l), std::move(r));
    }
    return l;
  }
  NodeP not_expr() {
    // Sits above comparison, so not a = b negates the whole comparison.
    if (is_kw("not")) {
      Nest nest(nesting_);
      if (nest.too_deep()) return fail(too_deep());
      next();
      NodeP a = not_expr();
      return a ? make(Node::Not, std::move(a)) : nullptr;
    }
    return cmp();
  }
  NodeP cmp() {
    NodeP l = add();
    if (!l) return nullptr;
    static const std::pair<const char*, Node::Op> ops[] = {
        {"=", Node::Eq},  {"<>", Node::Ne}, {"!=", Node::Ne}, {"<", Node::Lt},
        {"<=", Node::Le}, {">", Node::Gt},  {">=", Node::Ge}};
    for (const auto& [s, op] : ops)
      if (is_sym(s)) {
        next();
        NodeP r = add();
        if (!r) return nullptr;
        // Returns after one comparison instead of looping, so a = b = c leaves the second "="
        // unread and is refused as unexpected.
        return make(op, std::move(l), std::move(r));
      }
    return l;
  }
  NodeP add() {
    NodeP l = mul();
    while (l && (is_sym("+") || is_sym("-"))) {
      Node::Op op = is_sym("+") ? Node::Add : Node::Sub;
      next();
      NodeP r = mul();
      if (!r) return nullptr;
      // Left grouping matters for subtraction: 10 - 4 - 3 is (10 - 4) - 3 = 3.
      l = make(op, std::move(l), std::move(r));
    }
    return l;
  }
  NodeP mul() {
    NodeP l = unary();
    while (l && (is_sym("*") || is_sym("/"))) {
      Node::Op op = is_sym("*") ? Node::Mul : Node::Div;
      next();
      NodeP r = unary();
      if (!r) return nullptr;
      l = make(op, std::move(l), std::move(r));
    }
    return l;
  }
  NodeP unary() {
    if (is_sym("-")) {
      Nest nest(nesting_);
      if (nest.too_deep()) return fail(too_deep());
      next();
      // Recurses into itself, so --5 is valid, and the sign binds tighter than * and /.
      NodeP a = unary();
      return a ? make(Node::Neg, std::move(a)) : nullptr;
    }
    return primary();
  }
  NodeP primary() {
    if (tok_.k == Tok::Num) {
      auto n = make(Node::Lit);
      // Up to nine digits fit an int32_t, the largest being 999999999. Longer numbers and those
      // with a point become doubles.
      if (tok_.text.find('.') == std::string::npos && tok_.text.size() < 10)
        n->lit = base::Value(static_cast<int32_t>(std::atol(tok_.text.c_str())));
      else
        n->lit = base::Value(std::strtod(tok_.text.c_str(), nullptr));
      next();
      return n;
    }
    if (tok_.k == Tok::Str) {
      auto n = make(Node::Lit);
      n->lit = base::Value(tok_.text);
      next();
      return n;
    }
    if (is_sym("(")) {
      next();
      NodeP n = or_expr();
      if (!n) return nullptr;
      if (!is_sym(")")) return fail("')' expected");
      next();
      return n;
    }
    if (tok_.k == Tok::Ident) {
      std::string name = tok_.text;
      next();
      // A name followed by "(" is taken as a function before columns are considered. After that,
      // true, false and null win over columns of the same name.
      if (is_sym("(")) return call(name);
      std::string l = base::lowered(name);
      if (l == "true" || l == "false") {
        auto n = make(Node::Lit);
        n->lit = base::Value(l == "true");
        return n;
      }
      if (l == "null") return make(Node::Lit);
      int c = def_.resolve_column(name);
      if (c < 0) return fail("unknown column '" + name + "'");
      auto n = make(Node::Col);
      n->col = c;
      return n;
    }
    if (tok_.k == Tok::End) return fail("unexpected end");
    return fail("unexpected '" + tok_.text + "'");
  }
  NodeP call(const std::string& name) {
    static const std::pair<const char*, int> fns[] = {
        {"isnull", 1}, {"if", 3},   {"trim", 1},  {"len", 1},   {"left", 2},  {"right", 2},
        {"mid", -1},   {"pos", -1}, {"upper", 1}, {"lower", 1}, {"string", 1}};
    std::string l = base::lowered(name);
    // -2 means the name was not found, -1 stands for two or three arguments, and other values are
    // the exact count.
    int arity = -2;
    for (const auto& [f, a] : fns)
      if (l == f) arity = a;
    if (arity == -2) return fail("unknown function '" + name + "'");
    next();  // past '('
    auto n = make(Node::Call);
    n->fn = l;
    if (!is_sym(")")) {
      for (;;) {
        NodeP a = or_expr();
        if (!a) return nullptr;
        n->kids.push_back(std::move(a));
        if (is_sym(",")) {
          next();
          continue;
        }
        break;
      }
    }
    if (!is_sym(")")) return fail("')' expected");
    next();
    const int k = static_cast<int>(n->kids.size());
    // Eval::value indexes the arguments without checking their number, so it relies on this test.
    if ((arity >= 0 && k != arity) || (arity == -1 && (k < 2 || k > 3)))
      return fail("wrong number of arguments to " + name);
    // The arguments were added after make() had measured an empty node, so the depth must be taken
    // again here.
    return deep_enough(std::move(n));
  }

  std::string_view s_;
  const Definition& def_;
  size_t i_ = 0;
  Tok tok_;
  int nesting_ = 0;
};

// Booleans count as numbers here, so they can be compared with numbers and used in arithmetic.
bool numeric(base::Kind k) {
  return k == base::Kind::Integer || k == base::Kind::Long || k == base::Kind::Decimal ||
         k == base::Kind::Double || k == base::Kind::Boolean;
}
bool temporal(base::Kind k) {
  return k == base::Kind::Date || k == base::Kind::Time || k == base::Kind::DateTime;
}

std::string text_of(const base::Value& v) {
  if (v.kind() == base::Kind::String) return v.text();
  if (numeric(v.kind())) {
    double d = v.real();
    // Whole numbers print without a point; the size limit keeps the cast within int64_t.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
    // std::to_string gives six decimals and the trailing zeros are then cut: 2.5 becomes
    // "2.500000" and then "2.5".
    std::string s = std::to_string(d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  return "";
}

// -1, 0, 1, or 2 when the values cannot be compared.
int compare(const base::Value& a, const base::Value& b) {
  if (a.kind() == base::Kind::String && b.kind() == base::Kind::String)
    return a.text() < b.text() ? -1 : a.text() == b.text() ? 0 : 1;
  if (numeric(a.kind()) && numeric(b.kind())) {
    double x = a.real(), y = b.real();
    return x < y ? -1 : x == y ? 0 : 1;
  }
  if (temporal(a.kind()) && temporal(b.kind())) {
    auto x = a.datetime(), y = b.datetime();
    return x < y ? -1 : x == y ? 0 : 1;
  }
  // Mixed families, such as text against a number, end here, and the comparison then yields null.
  return 2;
}

// A count or position as a long, truncated toward zero; one outside the long range fails the
// evaluation instead of wrapping to some other count.
bool long_count(const base::Value& v, int32_t& out) {
  // 2.9 becomes 2 and -1.5 becomes -1, while 3000000000 is refused. The range is tested before the
  // cast, since casting a double that does not fit is undefined behaviour.
  const double d = std::trunc(v.real());
  if (!(d >= INT32_MIN && d <= INT32_MAX)) return false;  // NaN too
  out = static_cast<int32_t>(d);
  return true;
}

// One evaluation; `failed` once any part of it could not be evaluated.
struct Eval {
  const RowView& row;
  // Once set it stays set, and later value() calls return at once. The value returned then means
  // nothing, so evaluate() checks this flag first.
  bool failed = false;

  base::Value value(const Node& n);
};

base::Value Eval::value(const Node& n) {
  using base::Value;
  if (failed) return Value();
  switch (n.op) {
    case Node::Lit:
      return n.lit;
    case Node::Col:
      return row.value(n.col);
    case Node::Neg: {
      Value a = value(*n.kids[0]);
      if (a.is_null() || !numeric(a.kind())) return Value::null(base::Kind::Double);
      return Value(-a.real());
    }
    case Node::Not: {
      Value a = value(*n.kids[0]);
      if (a.is_null()) return Value::null(base::Kind::Boolean);
      return Value(!a.boolean());
    }
    case Node::And:
    case Node::Or: {
      Value a = value(*n.kids[0]);
      const bool is_and = n.op == Node::And;
      // The operand that decides alone is false for and, true for or; with it on the left, the
      // right side is not evaluated and cannot fail the expression.
      if (!a.is_null() && a.boolean() != is_and) return Value(!is_and);
      Value b = value(*n.kids[1]);
      // A deciding right side also beats a null on the left: for null and false, is_and is true
      // and b is false, so the result is false. With null and true nothing decides, and the next
      // line gives null.
      if (!b.is_null() && b.boolean() != is_and) return Value(!is_and);
      if (a.is_null() || b.is_null()) return Value::null(base::Kind::Boolean);
      return Value(is_and);
    }
    case Node::Eq:
    case Node::Ne:
    case Node::Lt:
    case Node::Le:
    case Node::Gt:
    case Node::Ge: {
      Value a = value(*n.kids[0]);
      Value b = value(*n.kids[1]);
      if (a.is_null() || b.is_null()) return Value::null(base::Kind::Boolean);
      int c = compare(a, b);
      // Values that cannot be compared give null even for <>, so such a term is not true either
      // way.
      if (c == 2) return Value::null(base::Kind::Boolean);
      switch (n.op) {
        case Node::Eq:
          return Value(c == 0);
        case Node::Ne:
          return Value(c != 0);
        case Node::Lt:
          return Value(c < 0);
        case Node::Le:
          return Value(c <= 0);
        case Node::Gt:
          return Value(c > 0);
        default:
          return Value(c >= 0);
      }
    }
    case Node::Add:
    case Node::Sub:
    case Node::Mul:
    case Node::Div: {
      Value a = value(*n.kids[0]);
      Value b = value(*n.kids[1]);
      // Plus joins only when both sides are text; text plus a number falls through to the null
      // below.
      if (n.op == Node::Add && a.kind() == base::Kind::String && b.kind() == base::Kind::String) {
        if (a.is_null() || b.is_null()) return Value::null();
        return Value(a.text() + b.text());
      }
      if (a.is_null() || b.is_null() || !numeric(a.kind()) || !numeric(b.kind()))
        return Value::null(base::Kind::Double);
      double x = a.real(), y = b.real();
      switch (n.op) {
        case Node::Add:
          return Value(x + y);
        case Node::Sub:
          return Value(x - y);
        case Node::Mul:
          return Value(x * y);
        default:
          // Division by zero gives null and does not fail the evaluation.
          if (y == 0) return Value::null(base::Kind::Double);
          return Value(x / y);
      }
    }
    case Node::Call: {
      const std::string& f = n.fn;
      if (f == "if") {
        Value c = value(*n.kids[0]);
        // Only the chosen branch is evaluated, so a failing count in the other one does no harm. A
        // null condition takes the third argument. This is why if is handled before the arguments
        // are computed.
        return value(*n.kids[(!c.is_null() && c.boolean()) ? 1 : 2]);
      }
      std::vector<Value> a;
      for (const auto& k : n.kids) a.push_back(value(*k));
      if (failed) return Value();
      if (f == "isnull") return Value(a[0].is_null());
      if (f == "string") {
        if (a[0].is_null()) return Value::null();
        return Value(text_of(a[0]));
      }
      // Numbers are turned into text first, so len(12345) is 5 and left(12345, 2) is "12".
      base::Str s = a[0].kind() == base::Kind::String ? a[0].as_str() : base::Str(text_of(a[0]));
      if (a[0].is_null()) s = base::Str::null();
      // Indexed by argument position, so num[1] is the second argument; slot 0 stays unused. Three
      // slots suffice because call() admits no more than three arguments.
      int32_t num[3] = {0, 0, 0};
      if (f == "trim") return Value(base::Trim(s));
      if (f == "upper") return Value(base::Upper(s));
      if (f == "lower") return Value(base::Lower(s));
      if (f == "len") {
        if (s.is_null()) return Value::null(base::Kind::Long);
        return Value(base::Len(s));
      }
      for (size_t i = 1; i < a.size(); ++i)
        if (a[i].is_null()) return f == "pos" ? Value::null(base::Kind::Long) : Value::null();
      // The second argument of pos is the text to look for, so its only count is the optional
      // third one.
      for (size_t i = f == "pos" ? 2 : 1; i < a.size(); ++i)
        if (!long_count(a[i], num[i])) {
          failed = true;
          return Value();
        }
      if (f == "left") return Value(base::Left(s, num[1]));
      if (f == "right") return Value(base::Right(s, num[1]));
      if (f == "mid")
        return Value(a.size() == 3 ? base::Mid(s, num[1], num[2]) : base::Mid(s, num[1]));
      if (f == "pos") {
        base::Str what = a[1].as_str();
        if (s.is_null() || what.is_null()) return Value::null(base::Kind::Long);
        return Value(a.size() == 3 ? base::Pos(s, what, num[2]) : base::Pos(s, what));
      }
      return Value();
    }
  }
  return base::Value();
}

// Collects col = 'text' terms of an and-chain; false when anything else appears.
bool collect(const Node& n, std::vector<std::pair<int, std::string>>& out) {
  // May leave terms in out even when it returns false, for example when only the second half of
  // the chain does not fit. The caller has to clear them.
  if (n.op == Node::And) return collect(*n.kids[0], out) && collect(*n.kids[1], out);
  if (n.op != Node::Eq) return false;
  const Node* a = n.kids[0].get();
  const Node* b = n.kids[1].get();
  // Lets 'x' = col count the same as col = 'x'.
  if (a->op == Node::Lit) std::swap(a, b);
  if (a->op != Node::Col || b->op != Node::Lit || b->lit.kind() != base::Kind::String ||
      b->lit.is_null())
    return false;
  out.emplace_back(a->col, b->lit.text());
  return true;
}

}  // namespace

// Defined here because the header only declares Node, and unique_ptr needs the complete type to
// delete it.
Expression::~Expression() = default;

std::unique_ptr<Expression> Expression::compile(std::string_view text, const Definition& def,
                                                std::string& error) {
  // The parser only refers to the text and the definition, so both must outlive it; the finished
  // tree keeps copies and indexes instead.
  Parser p(text, def);
  NodeP root = p.parse();
  if (!root) {
    error = p.error;
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<Expression> e(new Expression());
  e->simple_ = collect(*root, e->eq_);
  if (e->simple_) {
    // Only columns that hold text can take the in-place comparison.
    for (const auto& [c, v] : e->eq_)
      if (def.columns[c].kind != base::Kind::String) e->simple_ = false;
  }
  if (!e->simple_) e->eq_.clear();
  // Kept for simple expressions too, since evaluate() works from the tree whether or not test()
  // can take the short way.
  e->root_ = std::move(root);
  return e;
}

std::optional<base::Value> Expression::evaluate(const RowView& row) const {
  Eval e{row};
  base::Value v = e.value(*root_);
  // Tells a failure from a null result: left(name, 3000000000) returns nothing here, while
  // left(name, null) returns a null value.
  if (e.failed) return std::nullopt;
  return v;
}

int Expression::test(const RowView& row) const {
  if (simple_) {
    for (const auto& [c, v] : eq_) {
      std::string_view t;
      // A null column makes text() return false and gives 0, the same answer the tree would give,
      // since a null term can never make an and-chain true.
      if (!row.text(c, t) || t != v) return 0;
    }
    return 1;
  }
  const auto v = evaluate(row);
  if (!v) return -1;
  // A result that is not boolean counts as no match: the expression 5 gives 0, not 1.
  return !v->is_null() && v->kind() == base::Kind::Boolean && v->boolean();
}

}  // namespace dw
